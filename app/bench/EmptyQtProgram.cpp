// An empty Qt MDI program: the start-up benchmark's measure of what Qt alone costs, with none of
// this program's libraries to load. Says "painted" on its standard output after the first paint.
#include "BenchWindows.h"

int main(int argc, char** argv) {
    return bench::runQtWindow(argc, argv, false);
}
