// Writes a generated Cabrillo log of the given number of QSO lines to a file.
#include "LogGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s QSO-LINES FILE\n", argv[0]);
        return 2;
    }
    const std::string bytes = zelvik::bench::generateCabrillo(std::strtoul(argv[1], nullptr, 10));
    std::ofstream(argv[2], std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return 0;
}
