// formart <forms.cpp> <editor.cpp>: draws the program's form pictures and
// tool cursors, and the editor library's pictures, and writes each set as a
// C++ unit of resources.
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
  if (argc != 3) {
    std::cerr << "usage: formart <forms.cpp> <editor.cpp>\n";
    return 2;
  }
  const bool forms = Write(argv[1], formart::ResourceSource(formart::DrawFormPictures(), formart::DrawToolCursors(),
                                                            "FormPictureCount"));
  const bool editor = Write(argv[2], formart::ResourceSource(formart::DrawEditorPictures(), {}, "EditorPictureCount"));
  return forms && editor ? 0 : 1;
}
