// An empty Qt MDI program: the start-up benchmark's measure of what Qt alone costs, with none of
// this program's libraries to load. With --texts its window has menus, a toolbar, a status line and
// one text. Says "painted" on its standard output after the first paint.
#include "BenchWindows.h"

#include <cstring>

int main(int argc, char** argv) {
    const bool texts = argc > 1 && std::strcmp(argv[1], "--texts") == 0;
    return bench::runQtWindow(argc, argv, texts);
}
