#include "UiFixture.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"
#include "world/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vx::test {
namespace {

const std::string kVideoDir = std::string(VEXALOO_SOURCE_DIR) + "/tests/data/video/";
const std::string kCreative = kVideoDir + "creative.mp4";  // 360x640, 30 fps, 2 s, H.264

class VideoPlayerTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    image_ = Solid("Video", {0, 0}, {360, 640}, Color::White());
    player_ = image_->gameObject()->AddComponent<VideoPlayer>();
    dir_ = vx::MakeTempFolder("vx-video");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    UiFixture::TearDown();
  }

  /// Steps frames, waiting before each for the decoder to be one frame ahead, so the frames
  /// shown do not depend on how fast this machine decodes.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      WaitFor([&] { return player_->HasFrameAhead(); });
      Frames(1);
    }
  }
  template <class F>
  void WaitFor(F ready) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Prepare(const std::string& path) {
    player_->url = path;
    player_->Prepare();
    WaitFor([&] { return player_->HasFrameAhead(); });
    Frames(1);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  Image* image_ = nullptr;
  VideoPlayer* player_ = nullptr;
  std::string dir_;
};

TEST_F(VideoPlayerTest, PreparedPlayerShowsTheFirstFrameThenFollowsUnscaledTime) {
  Prepare(kCreative);
  ASSERT_TRUE(player_->isPrepared());
  ASSERT_NE(image_->sprite, nullptr);
  EXPECT_EQ(player_->width(), 360);
  EXPECT_EQ(player_->height(), 640);
  Render();
  EXPECT_FALSE(Near(Pixel(C(0, 0)), Color::White())) << "the first frame is drawn at once";

  const auto firstVersion = image_->sprite->texture().version();
  const Sprite* sprite = image_->sprite.get();
  Time::SetTimeScale(0);  // an interstitial pauses game time, not the video
  player_->Play();
  Play(60);
  Time::SetTimeScale(1);
  EXPECT_NEAR(player_->playbackTime(), 1.0, 0.02);
  EXPECT_NEAR(player_->uploadedFrames(), 31, 2) << "one upload per frame of a 30 fps video";
  EXPECT_EQ(image_->sprite.get(), sprite) << "one texture, rewritten in place";
  EXPECT_GT(image_->sprite->texture().version(), firstVersion);
}

TEST_F(VideoPlayerTest, LoopsAndPausesWhileItsObjectIsInactive) {
  Prepare(kCreative);
  player_->Play();
  Play(150);  // 2.5 s of a 2 s file
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_GT(player_->uploadedFrames(), 70);

  const double at = player_->playbackTime();
  image_->gameObject()->SetActive(false);
  Frames(60);
  EXPECT_DOUBLE_EQ(player_->playbackTime(), at);
  image_->gameObject()->SetActive(true);
  Play(30);
  EXPECT_NEAR(player_->playbackTime(), at + 0.5, 0.02);
}

TEST_F(VideoPlayerTest, WithoutLoopingPlaybackEndsOnTheLastFrame) {
  player_->isLooping = false;
  Prepare(kCreative);
  player_->Play();
  Play(150);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_NEAR(player_->uploadedFrames(), 60, 1);
}

TEST_F(VideoPlayerTest, AFileThatCannotPlayLogsOneErrorAndLeavesTheImageAsItWas) {
  const std::string creative = Bytes(kCreative);
  const std::string fifo = dir_ + "/fifo.mp4";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", dir_ + "/none.mp4", "no such file"},
      {"empty", Write("empty.mp4", ""), "empty file"},
      {"not a video", Write("text.mp4", "{\"hello\": \"world\"}\n"), "not a video"},
      {"truncated", Write("cut.mp4", creative.substr(0, creative.size() / 3)), "truncated"},
      {"another codec", kVideoDir + "other-codec.mov", "unsupported codec mjpeg"},
      {"a folder", dir_, "not a regular file"},
      {"a FIFO", fifo, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    image_->sprite = nullptr;
    Prepare(c.path);
    EXPECT_TRUE(player_->HasFailed());
    EXPECT_FALSE(player_->isPrepared());
    EXPECT_EQ(image_->sprite, nullptr);
    player_->Play();
    Frames(5);
    const auto errors = log.Unexpected({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[Video] cannot play"), std::string::npos);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  }
}

TEST_F(VideoPlayerTest, APictureOnAnotherObjectPausesWithItAndMayDieFirst) {
  // The player on an object of its own, the picture on a page that comes and goes.
  GameObject* holder = GameObject::Create("Holder");
  auto* player = holder->AddComponent<VideoPlayer>();
  Image* page = Solid("Page", {0, 0}, {360, 640}, Color::White());
  player->target = page;
  player->url = kCreative;
  player->Prepare();
  player->Play();
  WaitFor([&] { return player->HasFrameAhead(); });
  Frames(1);
  ASSERT_TRUE(player->isPrepared());
  EXPECT_NE(page->sprite, nullptr);
  for (int i = 0; i < 30; ++i) {
    WaitFor([&] { return player->HasFrameAhead(); });
    Frames(1);
  }
  const double at = player->playbackTime();
  EXPECT_GT(at, 0.4);
  page->gameObject()->SetActive(false);
  Frames(30);
  EXPECT_DOUBLE_EQ(player->playbackTime(), at) << "a hidden picture does not advance";

  GameObject::Destroy(page->gameObject());
  Frames(1);
  // Preparing again after the page is gone writes to no dead picture.
  player->Prepare();
  WaitFor([&] { return player->HasFrameAhead(); });
  Frames(1);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_EQ(player->target.Get(), nullptr);
}

TEST_F(VideoPlayerTest, APictureRewrittenInPlaceIsDrawnInItsOwnColoursEachTime) {
  // The back end writes a texture that changes every frame straight into its own buffer from
  // the second upload on: each version must come out in RGBA order, not swapped.
  auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Bitmap bmp;
    bmp.width = 37;  // not a multiple of four pixels: the end of each row is written too
    bmp.height = 8;
    for (int i = 0; i < bmp.width * bmp.height; ++i) bmp.pixels.insert(bmp.pixels.end(), {r, g, b, 255});
    return bmp;
  };
  auto sprite = Sprite::FromImage("Frames", solid(230, 120, 10));
  image_->sprite = sprite;
  const struct {
    std::uint8_t r, g, b;
  } frames[] = {{230, 120, 10}, {10, 120, 230}, {40, 200, 90}, {250, 250, 5}};
  for (const auto& f : frames) {
    SCOPED_TRACE(std::to_string(f.r) + "," + std::to_string(f.g) + "," + std::to_string(f.b));
    sprite->texture().MutableImage() = solid(f.r, f.g, f.b);
    sprite->texture().MarkChanged();
    Render();
    const Color want{f.r / 255.0f, f.g / 255.0f, f.b / 255.0f, 1};
    for (const Vec2 at : {C(0, 0), C(-170, 300), C(170, -300)})
      EXPECT_TRUE(Near(Pixel(at), want)) << Str(Pixel(at)) << " at " << at.x << "," << at.y;
  }
}

TEST(VideoDecoderTest, EveryContainerRewindsToAllItsFrames) {
  const struct {
    const char* file;
    int frames;
  } clips[] = {{"creative.mp4", 60}, {"loop.ts", 10}, {"raw.h264", 10}};
  for (const auto& c : clips) {
    SCOPED_TRACE(c.file);
    VideoDecoder d;
    ASSERT_TRUE(d.Open(kVideoDir + c.file)) << d.error();
    for (int pass = 0; pass < 3; ++pass) {
      VideoFrame f;
      int n = 0;
      double first = -1;
      while (d.Next(f) == VideoDecoder::Result::Frame) {
        if (n++ == 0) first = f.pts;
      }
      EXPECT_EQ(n, c.frames) << "pass " << pass;
      EXPECT_NEAR(first, 0, 1e-6) << "pass " << pass;
      ASSERT_TRUE(d.Rewind()) << d.error();
    }
  }
}

TEST(VideoDecoderTest, AFileReplacedByAnotherSizeEndsItsLoop) {
  const std::filesystem::path folder = vx::MakeTempFolder("vx-video");
  const auto path = folder / "clip.mp4";
  std::filesystem::copy_file(kCreative, path);
  VideoDecoder d;
  ASSERT_TRUE(d.Open(path.string()));
  std::filesystem::copy_file(kVideoDir + "jump.mp4", path, std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(d.Rewind());
  EXPECT_NE(d.error().find("picture size"), std::string::npos) << d.error();
  EXPECT_EQ(d.width(), 360);
  std::filesystem::remove_all(folder);
}

TEST(VideoDecoderTest, ATimestampThatJumpsAheadDoesNotFreezeThePicture) {
  // 20 frames at 10 fps whose timestamps jump ten hours after the tenth.
  VideoDecoder d;
  ASSERT_TRUE(d.Open(kVideoDir + "jump.mp4")) << d.error();
  VideoFrame f;
  int n = 0;
  double last = -1;
  while (d.Next(f) == VideoDecoder::Result::Frame) {
    if (n == 0) {
      EXPECT_NEAR(f.pts, 0, 1e-6);
    } else {
      EXPECT_GT(f.pts, last);
      EXPECT_LE(f.pts - last, 1.0 + 1e-6) << "frame " << n;
    }
    last = f.pts;
    ++n;
  }
  EXPECT_EQ(n, 20);
  EXPECT_NEAR(last, 1.9, 1e-6);
}

TEST(VideoDecoderTest, ReadsEveryFrameInOrderAndRewinds) {
  VideoDecoder d;
  ASSERT_TRUE(d.Open(kCreative)) << d.error();
  EXPECT_EQ(d.codecName(), "h264");
  EXPECT_NEAR(d.frameDuration(), 1.0 / 30, 1e-6);
  VideoFrame f;
  int n = 0;
  double last = -1;
  while (d.Next(f) == VideoDecoder::Result::Frame) {
    EXPECT_GT(f.pts, last);
    last = f.pts;
    ++n;
  }
  EXPECT_EQ(n, 60);
  ASSERT_TRUE(d.Rewind());
  ASSERT_EQ(d.Next(f), VideoDecoder::Result::Frame);
  EXPECT_NEAR(f.pts, 0, 1e-6);
  EXPECT_EQ(f.image.pixels.size(), 360u * 640 * 4);
}

}  // namespace
}  // namespace vx::test
