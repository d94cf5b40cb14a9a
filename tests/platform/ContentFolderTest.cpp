#include "platform/app/ContentFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

namespace vx {
namespace {

namespace fs = std::filesystem;

TEST(ContentFolderTest, AnInstalledBinaryUsesItsOwnShareFolderThenThePrefixThenTheSourceTree) {
  std::string pattern = (fs::temp_directory_path() / "vx_content_XXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  const fs::path moved = root / "opt" / "bin" / "vexaloo";
  const fs::path prefix = root / "usr" / "share" / "vexaloo";
  const fs::path source = root / "src" / "assets";
  fs::create_directories(moved.parent_path());
  fs::create_directories(source);

  EXPECT_EQ(ContentFolder::FindFrom(moved, "assets", prefix, source), source) << "a build-tree binary";
  fs::create_directories(prefix / "assets");
  EXPECT_EQ(ContentFolder::FindFrom(moved, "assets", prefix, source), prefix / "assets") << "installed at its prefix";
  fs::create_directories(root / "opt" / "share" / "vexaloo" / "assets");
  EXPECT_EQ(ContentFolder::FindFrom(moved, "assets", prefix, source), root / "opt" / "share" / "vexaloo" / "assets")
      << "installed, then moved with its prefix";
  EXPECT_EQ(ContentFolder::FindFrom(moved, "config", prefix, root / "src" / "config"), root / "src" / "config")
      << "each folder is looked for by its own name";
  fs::remove_all(root);
}

TEST(ContentFolderTest, ABinaryInItsBuildTreeUsesTheSourceTreeOverAnInstalledCopy) {
  std::string pattern = (fs::temp_directory_path() / "vx_content_XXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  const fs::path build = root / "src" / "build";
  const fs::path source = root / "src" / "assets";
  const fs::path prefix = root / "usr" / "local" / "share" / "vexaloo";
  fs::create_directories(build);
  fs::create_directories(source);
  fs::create_directories(prefix / "assets");

  EXPECT_EQ(ContentFolder::FindFrom(build / "vexaloo", "assets", prefix, source, build), source);
  EXPECT_EQ(ContentFolder::FindFrom(build / "tools" / "gallery", "assets", prefix, source, build), source)
      << "anywhere under the build tree";
  EXPECT_EQ(ContentFolder::FindFrom(root / "srcx" / "vexaloo", "assets", prefix, source, root / "src"),
            prefix / "assets")
      << "a folder whose name only starts like the build tree's is not inside it";
  fs::remove_all(source);
  EXPECT_EQ(ContentFolder::FindFrom(build / "vexaloo", "assets", prefix, source, build), prefix / "assets")
      << "a source tree that is gone";
  fs::remove_all(root);
}

}  // namespace
}  // namespace vx
