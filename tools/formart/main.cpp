// formart <forms.cpp> <editor.cpp> <equations.cpp>: draws the program's form
// pictures and tool cursors, the editor library's pictures and the equation
// library's, and writes each set as a C++ unit of resources.
#include <iostream>
#include <string>

#include "platform/files/FileBytes.h"
#include "tools/formart/FormArt.h"

namespace {

bool Write(const char* path, const std::string& source) {
  const bool written = WriteFileText(path, source);
  if (!written) std::cerr << "formart: cannot write " << path << "\n";
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: formart <forms.cpp> <editor.cpp> <equations.cpp>\n";
    return 2;
  }
  const bool forms = Write(argv[1], formart::ResourceSource(formart::DrawFormPictures(),
                                                            formart::DrawToolCursors(), "FormPictureCount"));
  const bool editor =
      Write(argv[2], formart::ResourceSource(formart::DrawEditorPictures(), {}, "EditorPictureCount"));
  const bool equations =
      Write(argv[3], formart::ResourceSource(formart::DrawEquationPictures(), {}, "EquationPictureCount"));
  return forms && editor && equations ? 0 : 1;
}
