// Vorn in a web page. The page's script starts the program once the drawing's
// font is loaded and a circuit named in the page's address, if any, has been
// copied into the program's files; that file is the program's argument.
#include <string>
#include <vector>

#include "web/web_shell.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Run never returns: the shell lives as long as the page.
  vorn::WebShell shell(args);
  shell.Run();
}
