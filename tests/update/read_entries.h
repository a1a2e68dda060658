/*
 * Collects a package reader's outcome and its entries in one value, with helpers for their paths
 * and for bytes as text.
 */
#pragma once
// Runs a package reader and keeps what it handed to the callback.

#include <string>
#include <vector>

#include "update/package_readers.h"

namespace halvrost::testing {

struct ReadEntries {
    UnpackResult result;
    std::vector<ArchiveEntry> entries;

    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const ArchiveEntry& entry : entries) out.push_back(entry.path);
        return out;
    }
};

template <typename Reader>
ReadEntries read_entries(Reader reader, ByteSpan archive) {
    ReadEntries read;
    // Each entry is copied, and the callback returns true for every one.
    read.result = reader(archive, [&](ArchiveEntry& entry) {
        read.entries.push_back(entry);
        return true;
    });
    return read;
}

// Each byte becomes one char of the string.
inline std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace halvrost::testing
