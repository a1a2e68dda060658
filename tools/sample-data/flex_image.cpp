/*
 * Builds a flex archive through FlexWriter, setting only the entries that are present, then writes
 * the title over the image's first bytes.
 */
#include "sample-data/flex_image.h"

#include <algorithm>

#include "gamedata/flex_archive.h"

namespace halvrost::sample {

Bytes flex_image(const std::vector<std::optional<Bytes>>& entries, std::string_view title) {
    FlexWriter writer(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]) writer.set_entry(i, *entries[i]);
    Bytes image = writer.image();
    const std::size_t length = std::min<std::size_t>(title.size(), 80);
    std::copy_n(title.begin(), length, image.begin());
    // E.g. "sample fonts" fills bytes 0-11 and byte 12 becomes 0.
    if (length < 80) image[length] = 0;
    return image;
}

}  // namespace halvrost::sample
