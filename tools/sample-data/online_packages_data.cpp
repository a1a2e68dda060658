/*
 * Builds the release packages and their checksum list. package turns a list of PackageFile into a
 * gzip-compressed tar or a zip. write_online_packages runs over the tar suffix and then the zip
 * suffix, writing five package files for each; the bad-hex and wrong-digest files are byte copies
 * of the good package. It gathers the checksum lines of both formats in one string and writes
 * SHA256SUMS once at the end, so that file holds twelve lines.
 */
#include "sample-data/online_packages_data.h"

#include <openssl/sha.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "sample-archives/deflate_streams.h"
#include "sample-archives/tar_archive.h"
#include "sample-archives/zip_archive.h"

namespace halvrost::sample {

namespace fs = std::filesystem;

namespace {

// One archive member: its path inside the package, its text, and whether it gets execute
// permission (0755 instead of 0644).
struct PackageFile {
    std::string path;
    std::string contents;
    bool executable = false;
};

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

void write_bytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Hashes the package bytes with sample_sha256, giving 64 lower-case hex digits.
std::string sha256_hex(const Bytes& bytes) {
    return sample_sha256(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Only a to f are raised, so a non-hex letter such as the "g" of the bad-hex digest stays lower
// case.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The program, the two data files, and entries that must never reach the install folder.
std::vector<PackageFile> good_files() {
    // Only the first three entries are meant for the install folder. Each later entry tests one
    // path rule: a data file, a dot file, a ".." step, a backup name and a colon.
    const std::string top = "pkg/";
    return {{top + sample_executable_name, sample_new_program, true},
            {top + sample_language_file, "port=fr\n"},
            {top + sample_light_file, "{\"kinds\": []}\n"},
            {top + "data/x.flx", "not for the install folder"},
            {top + ".hidden", "hidden"},
            {top + "a/../b", "parent step"},
            {top + "prog.exe.old", "an old backup"},
            {top + "c:d", "drive letter"}};
}

std::vector<PackageFile> flat_files() {
    return {{sample_executable_name, sample_new_program, true}, {sample_language_file, "port=fr\n"}};
}

std::vector<PackageFile> two_tops_files() {
    return {{std::string("one/") + sample_executable_name, sample_new_program, true},
            {std::string("two/") + sample_executable_name, sample_second_program, true}};
}

Bytes package(const std::vector<PackageFile>& files, bool zip) {
    if (zip) {
        std::vector<ZipEntry> entries;
        for (const PackageFile& file : files) {
            ZipEntry entry = zip_file(file.path, file.contents, 8);
            // The zip mode carries the regular-file type bits (0100000) as well as the
            // permissions. The tar entry below takes only the permission bits.
            entry.unix_mode = file.executable ? 0100755 : 0100644;
            entries.push_back(std::move(entry));
        }
        return zip_archive(entries);
    }
    std::vector<TarEntry> entries;
    for (const PackageFile& file : files)
        entries.push_back(tar_file(file.path, file.contents, file.executable ? 0755 : 0644));
    // The tar is built in memory first and then compressed whole.
    return gzip_file(tar_archive(entries));
}

std::string named(const char* stem, const std::string& suffix) { return std::string(stem) + suffix; }

}  // namespace

// Each of the 32 digest bytes becomes two lower-case hex digits, so the result is always 64
// characters.
std::string sample_sha256(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string text;
    for (unsigned char byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// The name is the stem followed by the suffix, for example
// "halvrost-ashgrave-1.97.0-linux-x86_64.tar.gz".
std::string sample_package_name(const std::string& suffix) { return named("halvrost-ashgrave-1.97.0", suffix); }
std::string sample_flat_package_name(const std::string& suffix) { return named("flat", suffix); }
std::string sample_two_tops_package_name(const std::string& suffix) { return named("two-tops", suffix); }
std::string sample_bad_hex_package_name(const std::string& suffix) { return named("bad-hex", suffix); }
std::string sample_wrong_digest_package_name(const std::string& suffix) { return named("wrong-digest", suffix); }

void write_online_packages(const fs::path& out, const std::string& tar_suffix, const std::string& zip_suffix) {
    std::string sums;
    // Tar comes first, then zip. The sums string is shared by both passes, so the tar lines
    // precede the zip lines.
    for (const auto& format : {std::pair{tar_suffix, false}, std::pair{zip_suffix, true}}) {
        const std::string& suffix = format.first;
        const bool zip = format.second;
        const Bytes good = package(good_files(), zip);
        const Bytes flat = package(flat_files(), zip);
        const Bytes two_tops = package(two_tops_files(), zip);
        write_bytes(out / sample_package_name(suffix), good);
        write_bytes(out / sample_flat_package_name(suffix), flat);
        write_bytes(out / sample_two_tops_package_name(suffix), two_tops);
        // Both copies hold exactly the good package's bytes; they differ only in how SHA256SUMS
        // lists them.
        write_bytes(out / sample_bad_hex_package_name(suffix), good);
        write_bytes(out / sample_wrong_digest_package_name(suffix), good);
        std::string bad_hex = sha256_hex(good);
        // Position 10 of an otherwise correct digest becomes a non-hex character.
        bad_hex[10] = 'g';
        // The tar.gz lines use capitals and "*", the zip lines two blanks; every line ends in CRLF.
        const std::string separator = zip ? "  " : " *";
        const auto line = [&](const std::string& digest, const std::string& name) {
            // Each line also keeps a blank before the CRLF. A tar line reads "<DIGEST> *<name>
            // \r\n" and a zip line "<digest>  <name> \r\n".
            return (zip ? digest : upper(digest)) + separator + name + " \r\n";
        };
        sums += line(bad_hex, sample_bad_hex_package_name(suffix));
        sums += line(sha256_hex(good), sample_bad_hex_package_name(suffix));  // too late: the first line decides
        sums += line(sha256_hex(good), sample_package_name(suffix));
        sums += line(sha256_hex(flat), sample_flat_package_name(suffix));
        sums += line(sha256_hex(two_tops), sample_two_tops_package_name(suffix));
        // The wrong-digest package is listed with the flat package's digest, although its bytes
        // are the good package's.
        sums += line(sha256_hex(flat), sample_wrong_digest_package_name(suffix));
    }
    // Written once after both formats, with six lines from each.
    write_bytes(out / "SHA256SUMS", bytes_of(sums));
}

}  // namespace halvrost::sample
