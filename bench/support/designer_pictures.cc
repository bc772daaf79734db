// SPDX-License-Identifier: MIT
#include "support/designer_pictures.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>

#include "designer/program_start.h"
#include "platform/terminal/scripted_device.h"

using namespace platform;
using namespace designer;
using namespace design;

namespace {

// The scripted host's device, noting the display each time the program
// would wait for a key: the terminal host draws its picture there.
class PictureTakingDevice : public ScriptedDevice {
 public:
  std::vector<Picture> pictures;

  InputEvent WaitForInput(int timeout_ms) override {
    // Taken before the base call, so that the picture shows the display as it stood before the
    // device hands out another key.
    Take();
    return ScriptedDevice::WaitForInput(timeout_ms);
  }

  // The first look for input after each key is the one that shows its
  // picture; a key that ended the program shows the display as it was left.
  void Take() {
    // The number of pictures doubles as the number of keys already shown: 0 equals 0 at the first
    // look, a second look before any key finds 1 against 0 and adds nothing, and after the first
    // key 1 equals 1. Two keys read between looks would leave the count ahead and stop the taking.
    if (static_cast<int>(pictures.size()) != State().raw_keys_read) return;
    const Display& screen = Screen();
    Picture p;
    p.cells = screen.Cells();
    p.cursor = WantedCursor{screen.CursorCol(), screen.CursorRow(), screen.CursorTop(),
                            screen.CursorBottom()};
    pictures.push_back(p);
  }
};

// Low byte first, as ReadPictures puts it together again: 2000 goes out as 208, then 7.
void Put16(std::ofstream& out, int v) {
  out.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8));
}

}  // namespace

BenchKey EnterKey() {
  return {[](ScriptedHost& h) { h.Key(13); }, "\r"};
}

// n must be 1 to 4, because it picks one of the four letters: F1 is scan code 59 and ESC O P.
BenchKey FunctionKey(int n) {
  static const char* const kSs3 = "PQRS";
  return {[n](ScriptedHost& h) { h.Extended(static_cast<uint8_t>(58 + n)); },
          std::string("\x1bO") + kSs3[n - 1]};
}

BenchKey ArrowKey(char direction) {
  uint8_t scan = direction == 'U' ? 72 : direction == 'D' ? 80 : direction == 'L' ? 75 : 77;
  char final = direction == 'U' ? 'A' : direction == 'D' ? 'B' : direction == 'L' ? 'D' : 'C';
  return {[scan](ScriptedHost& h) { h.Extended(scan); }, std::string("\x1bO") + final};
}

BenchKey Letter(char c) {
  return {[c](ScriptedHost& h) { h.Key(static_cast<uint8_t>(c)); }, std::string(1, c)};
}

std::vector<Picture> PicturesOfRun(const std::vector<BenchKey>& keys) {
  auto device = std::make_unique<PictureTakingDevice>();
  // The host takes the device over in the next line, so this reference is the way back to the
  // pictures; it holds as long as the host does.
  PictureTakingDevice& taker = *device;
  ScriptedHost host(std::move(device));
  for (const BenchKey& k : keys) k.script(host);
  try {
    RunScreenDesigner(host);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnded&) {
    // The program left without waiting again, so the last key's picture is still to be taken; if
    // it is there already, the count in Take keeps a second one out.
    taker.Take();
  }
  return taker.pictures;
}

void WritePictures(const std::string& path, const std::vector<Picture>& pictures) {
  std::ofstream out(path, std::ios::binary);
  // Null for the first picture, which makes every cell count as changed.
  const Picture* before = nullptr;
  for (const Picture& p : pictures) {
    std::vector<int> changed;
    for (int i = 0; i < kDisplayCells; ++i)
      if (!before || before->cells[i] != p.cells[i]) changed.push_back(i);
    // One record is the count, four bytes for each changed cell and four for the cursor, so a
    // picture with no changed cell still takes 6 bytes and still answers its key.
    Put16(out, static_cast<int>(changed.size()));
    for (int i : changed) {
      Put16(out, i);
      out.put(static_cast<char>(p.cells[i].Character)).put(static_cast<char>(p.cells[i].Attribute));
    }
    for (int v : {p.cursor.Col, p.cursor.Row, int{p.cursor.Top}, int{p.cursor.Bottom}})
      out.put(static_cast<char>(std::clamp(v, 0, 255)));
    before = &p;
  }
}

std::string BytesOf(const std::vector<BenchKey>& keys) {
  std::string bytes;
  for (const BenchKey& k : keys) bytes += k.bytes;
  return bytes;
}
