// formart <source.cpp>: draws the program's form pictures and tool cursors
// and writes them as a C++ unit of resources.
#include <fstream>
#include <iostream>

#include "tools/formart/FormArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: formart <source.cpp>\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << formart::ResourceSource(formart::DrawFormPictures(), formart::DrawToolCursors());
  out.close();
  if (!out) {
    std::cerr << "formart: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
