// Stands in for the game program in the editor's tests: writes the arguments it was started with
// (after its own name), each ended by a 0 byte, to the file that HALVROST_FAKE_GAME_RECORD names.
// The file appears whole (written beside it, then renamed).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("HALVROST_FAKE_GAME_RECORD");
    if (record == nullptr) return 1;
    const std::string partial = std::string(record) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        for (int i = 1; i < argc; ++i) out << argv[i] << '\0';
    }
    return std::rename(partial.c_str(), record) == 0 ? 0 : 1;
}
