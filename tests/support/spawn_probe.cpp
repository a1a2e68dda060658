// A small program that tests start in place of a real one. It writes, to the file named by the
// environment variable HALVROST_SPAWN_PROBE_OUT, one line "arg <text>" per argument and one line
// "fd <n>" per open descriptor, into a temporary name first so the file appears complete.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* out = std::getenv("HALVROST_SPAWN_PROBE_OUT");
    if (out == nullptr) return 2;
    std::string report;
    for (int i = 0; i < argc; ++i) report += std::string("arg ") + argv[i] + "\n";
    DIR* descriptors = opendir("/proc/self/fd");
    if (descriptors == nullptr) return 3;
    const int listing = dirfd(descriptors);
    while (const dirent* entry = readdir(descriptors)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || std::atoi(name.c_str()) == listing) continue;
        report += "fd " + name + "\n";
    }
    closedir(descriptors);
    const std::string temporary = std::string(out) + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return 4;
    std::fwrite(report.data(), 1, report.size(), file);
    if (std::fclose(file) != 0) return 5;
    return std::rename(temporary.c_str(), out) == 0 ? 0 : 6;
}
