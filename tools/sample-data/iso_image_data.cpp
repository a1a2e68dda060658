/*
 * Builds ISO 9660 images in memory from an IsoNode tree in two passes. place_folder gives every
 * folder and file a first sector and a length, in a Placement tree that mirrors the nodes.
 * write_folder then copies directory records and file bytes to those sectors, and
 * write_descriptors fills the volume descriptor and terminator. Both passes call record_offsets
 * with the same entries and flag, so the size reserved for a folder matches the records later
 * written into it. iso_image can then wrap each 2048-byte sector in a 2352-byte raw sector, and
 * files_below and iso_tree turn a folder on disk into such a tree.
 */
#include "sample-data/iso_image_data.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "gamedata/file_io.h"

namespace halvrost::sample {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kBlock = 2048;
constexpr std::uint32_t kRawSector = 2352;
// Sectors 0 to 15 stay zero as the system area.
constexpr std::uint32_t kFirstFreeSector = 18;  // after the descriptor and the terminator

// Rounds up to whole blocks: 2049 bytes give 2 blocks and 0 bytes give 0, so an empty file takes
// no sector and shares its extent with whatever is placed next.
std::uint32_t blocks_for(std::uint64_t bytes) { return static_cast<std::uint32_t>((bytes + kBlock - 1) / kBlock); }

// ISO 9660 both-byte-order field: the put_u32 copy comes first, then the loop writes the
// big-endian copy into the four bytes after it.
void put_both_u32(Bytes& out, std::size_t offset, std::uint32_t value) {
    put_u32(out, offset, value);
    for (int i = 0; i < 4; ++i) out[offset + 4 + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void put_both_u16(Bytes& out, std::size_t offset, std::uint16_t value) {
    put_u16(out, offset, value);
    out[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    out[offset + 3] = static_cast<std::uint8_t>(value);
}

// 33 fixed bytes plus the name, plus one pad byte when the name's length is even, so the record
// length stays even: "README.TXT;1" (12) gives 46 and kSelf gives 34. A 222-character name would
// need 256 and throws, while 221 gives 254.
std::size_t record_length(const std::string& name) {
    const std::size_t length = 33 + name.size() + (name.size() % 2 == 0 ? 1 : 0);
    if (length > 255) throw std::invalid_argument("ISO name too long: " + name);
    return length;
}

// Lays out a record as ISO 9660 does: length at 0, extent at 2, data length at 10, time at 18,
// flags at 25 (2 marks a directory), volume sequence number at 28, then name length and name; any
// pad byte stays zero.
Bytes directory_record(const std::string& name, std::uint32_t extent, std::uint32_t length, bool folder) {
    Bytes record(record_length(name), 0);
    record[0] = static_cast<std::uint8_t>(record.size());
    put_both_u32(record, 2, extent);
    put_both_u32(record, 10, length);
    const std::uint8_t date[7] = {100, 1, 1, 0, 0, 0, 0};  // 2000-01-01 00:00, GMT
    std::copy(std::begin(date), std::end(date), record.begin() + 18);
    record[25] = folder ? 2 : 0;
    put_both_u16(record, 28, 1);
    record[32] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), record.begin() + 33);
    return record;
}

// Where each folder and file of the tree lies, mirroring the nodes.
struct Placement {
    // First logical sector; shared with the holding folder for a loops_to_parent record.
    std::uint32_t extent = 0;
    // Bytes of a file; for a folder a whole number of blocks.
    std::uint32_t length = 0;
    // Index-aligned with the node's entries, so write_folder can pair entries[i] with children[i].
    std::vector<Placement> children;
};

// ISO 9660 names the "." and ".." records with the single bytes 0 and 1.
const std::string kSelf(1, '\0');
const std::string kParent(1, '\1');

// Lays the records out: each after the last, moved to the next block when it would cross one.
std::vector<std::size_t> record_offsets(const std::vector<IsoNode>& entries, bool cross_blocks, std::size_t& end) {
    // Entry i's offset lands at index i + 2, after the self and parent records.
    std::vector<std::size_t> offsets;
    std::size_t position = 0;
    const auto place = [&](const std::string& name) {
        const std::size_t length = record_length(name);
        // A record that would straddle a 2048 boundary moves to the next block: at position 2030 a
        // 46-byte record would end at 2075, so it goes to 2048; with cross_blocks set it stays at
        // 2030.
        if (!cross_blocks && position / kBlock != (position + length - 1) / kBlock)
            position = (position / kBlock + 1) * kBlock;
        offsets.push_back(position);
        position += length;
    };
    place(kSelf);
    place(kParent);
    for (const IsoNode& entry : entries) place(entry.name);
    end = position;
    return offsets;
}

// Places the folder's own blocks first, then each entry in order; a sub-folder is placed in full
// before later siblings, so next_sector only grows and no two extents overlap.
Placement place_folder(const std::vector<IsoNode>& entries, bool cross_blocks, std::uint32_t& next_sector) {
    Placement folder;
    std::size_t end = 0;
    record_offsets(entries, cross_blocks, end);
    folder.extent = next_sector;
    // Always whole blocks: records ending at byte 100 give a length of 2048.
    folder.length = blocks_for(end) * kBlock;
    next_sector += blocks_for(end);
    for (const IsoNode& entry : entries) {
        if (entry.loops_to_parent) {
            // A looping record gets this folder's own extent and length and consumes no sectors.
            folder.children.push_back({folder.extent, folder.length, {}});
        } else if (entry.folder) {
            folder.children.push_back(place_folder(entry.children, entry.records_cross_blocks, next_sector));
        } else {
            folder.children.push_back({next_sector, static_cast<std::uint32_t>(entry.data.size()), {}});
            next_sector += blocks_for(entry.data.size());
        }
    }
    return folder;
}

// Must be given the same entries and flag that place_folder used, or offsets and children would no
// longer line up.
void write_folder(const std::vector<IsoNode>& entries, bool cross_blocks, const Placement& folder,
                  const Placement& parent, Bytes& image) {
    std::size_t end = 0;
    const std::vector<std::size_t> offsets = record_offsets(entries, cross_blocks, end);
    const std::size_t base = std::size_t{folder.extent} * kBlock;
    const auto put = [&](std::size_t offset, const Bytes& record) {
        std::copy(record.begin(), record.end(), image.begin() + static_cast<std::ptrdiff_t>(base + offset));
    };
    put(offsets[0], directory_record(kSelf, folder.extent, folder.length, true));
    put(offsets[1], directory_record(kParent, parent.extent, parent.length, true));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IsoNode& entry = entries[i];
        const Placement& placed = folder.children[i];
        put(offsets[i + 2], directory_record(entry.name, placed.extent, placed.length, entry.folder || entry.loops_to_parent));
        // A loop entry only refers back to its folder, so nothing is written for it beyond its
        // record.
        if (entry.loops_to_parent) continue;
        if (entry.folder)
            write_folder(entry.children, entry.records_cross_blocks, placed, folder, image);
        else
            std::copy(entry.data.begin(), entry.data.end(),
                      image.begin() + static_cast<std::ptrdiff_t>(std::size_t{placed.extent} * kBlock));
    }
}

// Fills logical sector 16 as the primary volume descriptor (type 1, "CD001", version 1) and sector
// 17 as the set terminator (type 255).
void write_descriptors(const Placement& root, std::uint32_t sector_count, Bytes& image) {
    const std::size_t pvd = 16 * kBlock;
    image[pvd] = 1;
    std::copy_n("CD001", 5, image.begin() + pvd + 1);
    image[pvd + 6] = 1;
    std::fill_n(image.begin() + pvd + 8, 64, ' ');  // system and volume identifiers
    std::copy_n("HALVROST_SAMPLE", 15, image.begin() + pvd + 40);
    // The volume size in sectors, counting the 18 reserved ones.
    put_both_u32(image, pvd + 80, sector_count);
    put_both_u16(image, pvd + 120, 1);  // volume set size
    put_both_u16(image, pvd + 124, 1);  // volume sequence number
    put_both_u16(image, pvd + 128, kBlock);
    const Bytes root_record = directory_record(kSelf, root.extent, root.length, true);
    // The root's record sits at byte 156 of the descriptor; named kSelf it is 34 bytes long.
    std::copy(root_record.begin(), root_record.end(), image.begin() + pvd + 156);
    image[pvd + 881] = 1;  // file structure version

    const std::size_t terminator = 17 * kBlock;
    image[terminator] = 255;
    std::copy_n("CD001", 5, image.begin() + terminator + 1);
    image[terminator + 6] = 1;
}

// Packs two decimal digits into one byte: 42 becomes 0x42; correct only for values below 100.
std::uint8_t bcd(unsigned value) { return static_cast<std::uint8_t>((value / 10) << 4 | (value % 10)); }

// Each 2048-byte sector wrapped in a raw sector: sync, address, mode and, for mode 2, the
// subheader. Error codes are left zero; readers of images skip them.
Bytes to_raw(const Bytes& cooked, SectorForm form) {
    // Mode 1 data follows 12 sync bytes and a 4-byte header; mode 2 XA adds an 8-byte subheader,
    // hence 24.
    const std::size_t data_at = form == SectorForm::raw_mode1 ? 16 : 24;
    const std::size_t sectors = cooked.size() / kBlock;
    Bytes raw(sectors * kRawSector, 0);
    for (std::size_t n = 0; n < sectors; ++n) {
        const auto sector = raw.begin() + static_cast<std::ptrdiff_t>(n * kRawSector);
        // Bytes 0 and 11 stay zero from the initialisation, completing the sync pattern around the
        // ten 0xFF bytes.
        std::fill_n(sector + 1, 10, 0xFF);
        // Addresses count from 150 sectors, then split into minutes (4500 sectors each), seconds
        // (75) and frames: sector 16 gives 166, that is 00:02:16.
        const unsigned address = static_cast<unsigned>(n) + 150;
        sector[12] = bcd(address / 4500);
        sector[13] = bcd(address / 75 % 60);
        sector[14] = bcd(address % 75);
        sector[15] = form == SectorForm::raw_mode1 ? 1 : 2;
        // The subheader holds two copies of four bytes at 16 and 20, so 18 and 22 are both submode
        // bytes.
        if (form == SectorForm::raw_mode2_xa) sector[18] = sector[22] = 0x08;  // data submode
        std::copy_n(cooked.begin() + static_cast<std::ptrdiff_t>(n * kBlock), kBlock,
                    sector + static_cast<std::ptrdiff_t>(data_at));
    }
    return raw;
}

}  // namespace

// The root always packs its records without crossing blocks, and is passed as its own parent so
// its ".." record points at itself.
Bytes iso_image(const std::vector<IsoNode>& root, SectorForm form) {
    std::uint32_t next_sector = kFirstFreeSector;
    const Placement placed = place_folder(root, false, next_sector);
    // next_sector now counts every placed sector, so the image ends right after the last folder or
    // file.
    Bytes image(std::size_t{next_sector} * kBlock, 0);
    write_descriptors(placed, next_sector, image);
    write_folder(root, false, placed, placed, image);
    return form == SectorForm::cooked ? image : to_raw(image, form);
}

// Paths are made relative with forward slashes and sorted, so the list does not depend on the
// order the directory iterator reports.
FileList files_below(const fs::path& folder) {
    FileList files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        files.emplace_back(entry.path().lexically_relative(folder).generic_string(), read_whole_file(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Splits each path at '/', finding or appending a folder node for each component, then appends the
// file with ";1": "STATIC/ANIM.DAT" gives folder "STATIC" holding "ANIM.DAT;1". Entries keep the
// order of the list.
std::vector<IsoNode> iso_tree(const FileList& files) {
    std::vector<IsoNode> root;
    for (const auto& [path, bytes] : files) {
        std::vector<IsoNode>* folder = &root;
        std::size_t start = 0;
        for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
            const std::string name = path.substr(start, slash - start);
            auto it = std::find_if(folder->begin(), folder->end(),
                                   [&](const IsoNode& node) { return node.folder && node.name == name; });
            if (it == folder->end()) it = folder->insert(folder->end(), IsoNode{name, true, {}, {}});
            folder = &it->children;
        }
        folder->push_back(IsoNode{path.substr(start) + ";1", false, bytes, {}});
    }
    return root;
}

}  // namespace halvrost::sample
