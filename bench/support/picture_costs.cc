#include "support/picture_costs.h"

#include <algorithm>
#include <cstdint>
#include <set>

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

size_t LowerBound(const ShownPicture& shown, const Picture& next) {
  std::set<int> starts = {shown.Attribute};
  for (int i = 0; i < kDisplayCells; ++i)
    if (shown.Cells[i] != next.cells[i]) starts.insert(next.cells[i].Attribute);
  size_t best = SIZE_MAX;
  for (int a : starts) {
    ShownPicture from = shown;
    from.Attribute = a;
    best = std::min(best, PictureLowerBound(from, next.cells, next.cursor, kBenchTerminal));
  }
  return best;
}
