// A package as the updater unpacks it: a gzip-compressed tar or a zip, chosen by the caller.
#include <gtest/gtest.h>

#include "read_entries.h"
#include "sample-archives/deflate_streams.h"
#include "sample-archives/tar_archive.h"
#include "sample-archives/zip_archive.h"

namespace {

using halvrost::Bytes;
using halvrost::testing::read_entries;
namespace sample = halvrost::sample;

// Binds the format flag so that unpack_package takes the same (bytes, callback) form that
// read_entries calls, as read_zip does.
auto unpack_as(bool is_gzip_tar) {
    return [is_gzip_tar](halvrost::ByteSpan package, const halvrost::EntryCallback& callback) {
        return halvrost::unpack_package(package, is_gzip_tar, callback);
    };
}

TEST(UnpackPackage, TarGzAndZip) {
    const Bytes tar = sample::tar_archive({sample::tar_folder("pkg/"), sample::tar_file("pkg/prog", "p", 0755)});
    // The tar is gzipped before unpacking, and the folder entry comes out as pkg/ ahead of its
    // file.
    const auto from_tar = read_entries(unpack_as(true), sample::gzip_file(tar, {.name = "pkg.tar"}));
    ASSERT_TRUE(from_tar.result.ok) << from_tar.result.error;
    EXPECT_EQ(from_tar.paths(), (std::vector<std::string>{"pkg/", "pkg/prog"}));

    const Bytes zip = sample::zip_archive({sample::zip_file("pkg/prog", "p", 8)});
    const auto from_zip = read_entries(unpack_as(false), zip);
    ASSERT_TRUE(from_zip.result.ok) << from_zip.result.error;
    EXPECT_EQ(from_zip.paths(), std::vector<std::string>{"pkg/prog"});

    // A zip, or a gzip with a wrong stored size, fails at the gzip layer.
    EXPECT_EQ(read_entries(unpack_as(true), zip).result.error, "tar.gz: cannot gunzip");
    EXPECT_EQ(read_entries(unpack_as(true), sample::gzip_file(tar, {.wrong_size = true})).result.error,
              "tar.gz: cannot gunzip");
    // The 100 zero bytes gunzip cleanly, so this error comes from the tar reader.
    EXPECT_EQ(read_entries(unpack_as(true), sample::gzip_file(Bytes(100, 0))).result.error, "tar: no end marker");
}

}  // namespace
