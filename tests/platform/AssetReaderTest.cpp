#include "platform/storage/AssetReader.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Font.h"
#include "world/TempFolder.h"

#include <SDL_rwops.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vx {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
  fs::path path;
  TempFolder() {
    path = vx::MakeTempFolder("vx-assets");
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path Write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((path / name).parent_path());
    std::ofstream(path / name, std::ios::binary) << bytes;
    return path / name;
  }
};

// A FIFO, a folder or a huge file in a content file's place is refused at once: none of them
// is read, and opening the FIFO does not wait for a writer that never comes.
TEST(AssetReader, RefusesWhatIsNoContentFile) {
  TempFolder dir;
  dir.Write("ten", "0123456789");
  ASSERT_EQ(::mkfifo((dir.path / "pipe").c_str(), 0644), 0);
  fs::create_directory(dir.path / "folder");
  // Sparse: a size far past the limit costs no disk.
  std::ofstream(dir.path / "huge").close();
  fs::resize_file(dir.path / "huge", ResourceStore::MaxAssetBytes + 1);

  struct Case {
    const char* file;
    std::size_t limit;
    const char* reason;  ///< null: read in full
    bool isFile;         ///< what IsFile answers, which sets no limit
  };
  const Case cases[] = {
      {"ten", 10, nullptr, true},
      {"ten", 9, "too large (10 bytes, limit 9)", true},
      {"pipe", 10, "not a regular file", false},
      {"folder", 10, "not a regular file", false},
      {"huge", ResourceStore::MaxAssetBytes, "too large", true},
      {"missing", 10, "no such file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto text = AssetReader::Read(dir.path / c.file, c.limit, &error);
    EXPECT_EQ(AssetReader::IsFile(dir.path / c.file), c.isFile);
    if (!c.reason) {
      EXPECT_EQ(text, "0123456789");
      continue;
    }
    EXPECT_FALSE(text);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// The stream Open gives is what SDL's decoders take: it seeks, tells and sizes like a file.
// A phone's package answers for any name the disk cannot open, whatever the reason: missing,
// a file where a folder of the path should be (ENOTDIR), a folder that may not be entered
// (EACCES, as `/config` is on many phones). What the disk opened and refused stays refused.
TEST(AssetReader, NameTheDiskCannotOpenComesFromThePackage) {
  TempFolder dir;
  dir.Write("config", "a file where a folder would be");
  dir.Write("locked/settings.json", "{}");
  ::chmod((dir.path / "locked").c_str(), 0);
  fs::create_directory(dir.path / "folder");
  std::vector<std::string> asked;
  AssetReader::SetPackedOpener([&asked](const fs::path& name) -> SDL_RWops* {
    asked.push_back(name.filename().string());
    static const char kPacked[] = "packed";
    return SDL_RWFromConstMem(kPacked, sizeof kPacked - 1);
  });
  struct Case {
    const char* name;
    const char* read;  ///< what comes back; null: refused
  };
  const bool root = ::geteuid() == 0;  // root enters any folder: no EACCES to see
  const Case cases[] = {
      {"missing.json", "packed"},
      {"config/settings.json", "packed"},
      {"locked/settings.json", root ? "{}" : "packed"},
      {"folder", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto bytes = AssetReader::Read(dir.path / c.name, 100, &error);
    if (c.read) {
      EXPECT_EQ(bytes.value_or("<refused: " + error + ">"), c.read) << c.name;
    } else {
      EXPECT_FALSE(bytes) << c.name;
    }
  }
  AssetReader::SetPackedOpener({});
  ::chmod((dir.path / "locked").c_str(), 0755);
  EXPECT_EQ(asked.size(), root ? 2u : 3u);

  // Without a package, the disk's own reason is kept.
  std::string error;
  EXPECT_FALSE(AssetReader::Read(dir.path / "config/settings.json", 100, &error));
  EXPECT_EQ(error, std::strerror(ENOTDIR));
  EXPECT_FALSE(AssetReader::Read(dir.path / "missing.json", 100, &error));
  EXPECT_EQ(error, "no such file");
}

TEST(AssetReader, OpenedFileIsASeekableStream) {
  TempFolder dir;
  const fs::path file = dir.Write("data.bin", "header:payload");
  RWopsPtr source = AssetReader::Open(file, 64, nullptr);
  ASSERT_TRUE(source);
  EXPECT_EQ(SDL_RWsize(source.get()), 14);
  ASSERT_EQ(SDL_RWseek(source.get(), 7, RW_SEEK_SET), 7);
  EXPECT_EQ(AssetReader::ReadAll(*source, 64, nullptr), "payload");
  EXPECT_EQ(SDL_RWtell(source.get()), 14);
  EXPECT_EQ(SDL_RWseek(source.get(), -7, RW_SEEK_END), 7);
  char byte = 0;
  EXPECT_EQ(SDL_RWread(source.get(), &byte, 1, 1), 1u);
  EXPECT_EQ(byte, 'p');
  EXPECT_EQ(SDL_RWwrite(source.get(), "x", 1, 1), 0u);
}

// A packed asset reaches the reader as a stream with no file behind it, and it may report its
// size wrongly or not at all; the limit holds either way.
struct Stream {
  std::string bytes;
  Sint64 claimed;  ///< what SDL_RWsize answers; -1 when the stream cannot tell
  std::size_t at = 0;
};

RWopsPtr OpenStream(Stream& s) {
  SDL_RWops* rw = SDL_AllocRW();
  rw->hidden.unknown.data1 = &s;
  rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Stream*>(r->hidden.unknown.data1)->claimed; };
  rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
    auto* st = static_cast<Stream*>(r->hidden.unknown.data1);
    if (whence == RW_SEEK_CUR && offset == 0) return static_cast<Sint64>(st->at);
    return SDL_SetError("not seekable");
  };
  rw->read = [](SDL_RWops* r, void* out, std::size_t size, std::size_t count) -> std::size_t {
    auto* st = static_cast<Stream*>(r->hidden.unknown.data1);
    const std::size_t n = std::min(size * count, st->bytes.size() - st->at) / size;
    std::memcpy(out, st->bytes.data() + st->at, n * size);
    st->at += n * size;
    return n;
  };
  rw->write = [](SDL_RWops*, const void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  rw->close = [](SDL_RWops* r) -> int {
    SDL_FreeRW(r);
    return 0;
  };
  return RWopsPtr(rw);
}

TEST(AssetReader, StreamWithoutAFileIsReadWithinTheLimit) {
  const std::string big(10000, 'b');
  struct Case {
    const char* what;
    std::string bytes;
    Sint64 claimed;
    std::size_t limit;
    bool read;
  };
  const Case cases[] = {
      {"honest size", "0123456789", 10, 10, true},
      {"no size", big, -1, 10000, true},
      {"no size, past the limit", big, -1, 9999, false},
      {"claims less than it holds", big, 100, 5000, false},
      {"claims more than it holds", "abc", 3000, 100, false},
      {"empty", "", 0, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stream s{c.bytes, c.claimed};
    RWopsPtr source = OpenStream(s);
    std::string error;
    auto text = AssetReader::ReadAll(*source, c.limit, &error);
    EXPECT_EQ(text.has_value(), c.read) << error;
    if (c.read) {
      EXPECT_EQ(*text, c.bytes);
    } else {
      EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
  }
  // SDL's own memory stream, as SDL_RWFromFile gives for an asset inside a package.
  RWopsPtr memory(SDL_RWFromConstMem(big.data(), static_cast<int>(big.size())));
  EXPECT_EQ(AssetReader::ReadAll(*memory, big.size(), nullptr), big);
}

// Folders inside an application package cannot be walked; the store lists them from the index
// packed beside the content, taking only names it would also read.
TEST(AssetReader, StoreListsAFolderNotOnDiskFromThePackageIndex) {
  TempFolder dir;
  dir.Write(std::string(ResourceStore::PackageIndexName),
            "Packs/b.json\r\nPacks/a.json\nPacks/a.png\nPacks/deep/c.json\nPacks/d.sprite.json\n"
            "Packsx/e.json\nOther/f.json\n\nPacks/../g.json\n/Packs/h.json\nPacks/i.json");
  dir.Write("Disk/z.json", "{}");
  auto& store = ResourceStore::Instance();
  const auto before = store.Root();
  store.SetRoot(dir.path);
  EXPECT_EQ(store.List("Packs", ".json"),
            (std::vector<std::string>{"Packs/a", "Packs/b", "Packs/d.sprite", "Packs/i"}));
  EXPECT_EQ(store.List("Packs", ".png"), (std::vector<std::string>{"Packs/a"}));
  EXPECT_EQ(store.List("Packs/deep", ".json"), (std::vector<std::string>{"Packs/deep/c"}));
  // A folder on disk is walked, never looked up in the index.
  EXPECT_EQ(store.List("Disk", ".json"), (std::vector<std::string>{"Disk/z"}));
  EXPECT_TRUE(store.List("..", ".json").empty());
  store.SetRoot(before);
}

// A font file that is a FIFO or a folder gives no face instead of hanging the first label.
TEST(AssetReader, FontThatIsNoFontFileOpensNoFace) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir.path / "pipe.ttf").c_str(), 0644), 0);
  fs::create_directory(dir.path / "folder.ttf");
  dir.Write("empty.ttf", "");
  for (const char* name : {"pipe.ttf", "folder.ttf", "empty.ttf"}) {
    SCOPED_TRACE(name);
    Font font((dir.path / name).string());
    EXPECT_EQ(font.Handle(24, false), nullptr);
    EXPECT_EQ(font.Handle(30, true), nullptr);
  }
  Font shipped(VEXALOO_ASSETS_DIR "/Fonts/Quicksand-Bold.ttf");
  EXPECT_NE(shipped.Handle(24, false), nullptr);
  EXPECT_NE(shipped.Handle(48, true), nullptr);
}

}  // namespace
}  // namespace vx
