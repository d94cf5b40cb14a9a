// games_service.json: a text that reads as a board writes back to the same board.
#include "platform/sdk/GamesServiceFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vx::GamesServiceFile;
  const auto text = vx::fuzz::Text(data, size);
  GamesServiceFile file;
  std::string error;
  if (!GamesServiceFile::Parse(text, file, &error)) return 0;
  GamesServiceFile again;
  bool dropped = true;
  if (!GamesServiceFile::Parse(file.Serialize(), again, &error, &dropped) || dropped) vx::fuzz::Broken();
  if (again.localId != file.localId || again.players.size() != file.players.size()) vx::fuzz::Broken();
  for (std::size_t i = 0; i < file.players.size(); ++i) {
    if (again.players[i].score != file.players[i].score) vx::fuzz::Broken();
  }
  return 0;
}
