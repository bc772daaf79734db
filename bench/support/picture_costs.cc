#include "support/picture_costs.h"

using namespace platform;

std::vector<size_t> WriterBytes(const std::vector<Picture>& pictures,
                                std::vector<ShownPicture>* before) {
  ShownPicture shown;
  UpdatePicture(shown, pictures[0].cells, pictures[0].cursor, kBenchTerminal);
  std::vector<size_t> bytes;
  for (size_t i = 1; i < pictures.size(); ++i) {
    if (before) before->push_back(shown);
    bytes.push_back(
        UpdatePicture(shown, pictures[i].cells, pictures[i].cursor, kBenchTerminal).size());
  }
  return bytes;
}

size_t LowerBound(const ShownPicture& shown, const Picture& next, const TerminalLooks& looks) {
  return PictureLowerBound(shown, next.cells, next.cursor, looks);
}

TerminalLooks LastPictureLooks() {
  TerminalLooks looks = kBenchTerminal;
  looks.cursor_styles = false;
  return looks;
}
