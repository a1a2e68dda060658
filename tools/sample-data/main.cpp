// halvrost-sample-data OUTDIR: writes the synthetic data set into OUTDIR.
#include <cstdio>
#include <exception>

#include "sample-data/sample_data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: halvrost-sample-data OUTDIR\n");
        return 2;
    }
    try {
        halvrost::sample::write_sample_data(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
