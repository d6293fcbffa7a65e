// formart <forms.cpp> <editor.cpp> <equations.cpp>: draws the program's form
// pictures and tool cursors, the editor library's pictures and the equation
// library's, and writes each set as a C++ unit of resources.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/formart/FormArt.h"

namespace {

bool Write(const char* path, const std::string& source) {
  std::ofstream out(path, std::ios::trunc);
  out << source;
  out.close();
  if (!out) std::cerr << "formart: cannot write " << path << "\n";
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: formart <forms.cpp> <editor.cpp> <equations.cpp>\n";
    return 2;
  }
  const bool forms = Write(argv[1], formart::ResourceSource(formart::DrawFormPictures(), formart::DrawToolCursors(),
                                                            "FormPictureCount"));
  const bool editor = Write(argv[2], formart::ResourceSource(formart::DrawEditorPictures(), {}, "EditorPictureCount"));
  const bool equations =
      Write(argv[3], formart::ResourceSource(formart::DrawEquationPictures(), {}, "EquationPictureCount"));
  return forms && editor && equations ? 0 : 1;
}
