// SPDX-License-Identifier: MIT
// screen-designer edit beside vim (-u NONE; -N too, since a Vi-compatible
// vim reads an arrow typed in insert mode as Esc and two letters; -i NONE -n,
// no viminfo and no swap file) and nano (-I, no rc files) in the same 80 x 25
// pseudo-terminal (TERM=xterm-256color), the queries they send answered as
// xterm answers them: the first picture, single keys (a typed character,
// a cursor step left) and a burst of typing fed at once, each program's
// bytes and times, and edit's as ratios to theirs. The programs take their
// turns key by key (and start by start), so that the machine's load falls
// on all alike.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/pty_program.h"

namespace {

constexpr int kQuietMs = 100;       // this long without a byte: the key's picture is done
constexpr int kBurstQuietMs = 500;  // the same after the burst
constexpr int kTypedKeys = 40, kArrowKeys = 20;
constexpr int kBurstRows = 20, kBurstColumns = 79;
constexpr int kStarts = 5, kBursts = 5;  // each program's first pictures and bursts

struct Peer {
  std::string name;
  std::vector<std::string> argv;
  std::string lead;  // what comes before typing (vim's insert)
};

struct Figures {
  double first_ms = -1, typed_ms = -1, arrow_ms = -1, burst_ms = -1;
  double first_bytes = 0, typed_bytes = 0, arrow_bytes = 0, burst_bytes = 0;
  int queries = 0;
  bool ended = false;  // a program that went away early: its figures mean nothing
};

// Started, its first picture taken (its time and bytes), the lead keys sent.
bool Start(PtyProgram& program, const Peer& peer, double* ms = nullptr, double* bytes = nullptr) {
  if (!program.Started()) return false;
  program.AnswerQueries();
  Clock::time_point last = program.StartTime();
  const size_t got = program.Collect(kQuietMs, {}, nullptr, &last).size();
  if (ms) *ms = MsSince(program.StartTime(), last);
  if (bytes) *bytes = static_cast<double>(got);
  if (!peer.lead.empty()) {
    program.Send(peer.lead);
    program.Collect(kQuietMs);
  }
  return !program.Ended();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

// The peers in turn, each first every so often, so that a change in the
// machine's load falls on all of them alike.
template <typename Work>
void InTurn(size_t peers, int rounds, Work work) {
  for (int round = 0; round < rounds; ++round) {
    for (size_t k = 0; k < peers; ++k) work(round, (k + static_cast<size_t>(round)) % peers);
  }
}

std::string BurstBytes() {
  std::string bytes;
  for (int row = 0; row < kBurstRows; ++row) {
    if (row > 0) bytes += '\r';
    for (int col = 0; col < kBurstColumns; ++col)
      bytes += static_cast<char>('a' + (row + col) % 26);
  }
  return bytes;
}

void FirstPictures(const std::vector<Peer>& peers, std::vector<Figures>& all) {
  std::vector<std::vector<double>> ms(peers.size());
  InTurn(peers.size(), kStarts, [&](int, size_t k) {
    PtyProgram program(peers[k].argv);
    double one = -1;
    if (Start(program, peers[k], &one, &all[k].first_bytes)) ms[k].push_back(one);
  });
  for (size_t k = 0; k < peers.size(); ++k) all[k].first_ms = Median(ms[k]);
}

// Each key alone, to each program in turn: the median time from sending it
// to its picture's last byte, and the bytes a key.
void SingleKeys(const std::vector<Peer>& peers, std::vector<Figures>& all) {
  std::vector<std::unique_ptr<PtyProgram>> programs;
  for (size_t k = 0; k < peers.size(); ++k) {
    programs.push_back(std::make_unique<PtyProgram>(peers[k].argv));
    if (!Start(*programs[k], peers[k])) all[k].ended = true;
  }
  const auto keys = [&](int count, const std::function<std::string(size_t, int)>& key,
                        double Figures::*ms, double Figures::*bytes) {
    std::vector<std::vector<double>> times(peers.size());
    std::vector<size_t> total(peers.size());
    InTurn(peers.size(), count, [&](int i, size_t k) {
      const Clock::time_point sent = Clock::now();
      Clock::time_point last = sent;
      programs[k]->Send(key(k, i));
      total[k] += programs[k]->Collect(kQuietMs, {}, nullptr, &last).size();
      times[k].push_back(MsSince(sent, last));
    });
    for (size_t k = 0; k < peers.size(); ++k) {
      all[k].*ms = Median(times[k]);
      all[k].*bytes = static_cast<double>(total[k]) / count;
    }
  };
  keys(
      kTypedKeys, [](size_t, int i) { return std::string(1, static_cast<char>('a' + i % 26)); },
      &Figures::typed_ms, &Figures::typed_bytes);
  keys(
      kArrowKeys, [&](size_t k, int) { return programs[k]->Arrow('D'); }, &Figures::arrow_ms,
      &Figures::arrow_bytes);
  for (size_t k = 0; k < peers.size(); ++k) {
    all[k].queries += programs[k]->QueriesAnswered();
    all[k].ended = all[k].ended || programs[k]->Ended();
  }
}

// The burst, a fresh program each time: the median of its times.
void Bursts(const std::vector<Peer>& peers, std::vector<Figures>& all) {
  const std::string bytes = BurstBytes();
  std::vector<std::vector<double>> ms(peers.size());
  InTurn(peers.size(), kBursts, [&](int, size_t k) {
    PtyProgram program(peers[k].argv);
    if (!Start(program, peers[k])) return;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    all[k].burst_bytes = static_cast<double>(program.Flood(bytes, kBurstQuietMs, last).size());
    ms[k].push_back(MsSince(start, last));
    all[k].ended = all[k].ended || program.Ended();
  });
  for (size_t k = 0; k < peers.size(); ++k) all[k].burst_ms = Median(ms[k]);
}

std::string Cell(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return value < 0 ? "-" : text;
}

std::string Ratio(double ours, double theirs) {
  return theirs <= 0 || ours < 0 ? "-" : Cell(ours / theirs, 2);
}

void Row(const char* what, const std::vector<Figures>& all, double Figures::*field, int decimals) {
  std::printf("  %-44s", what);
  for (const Figures& f : all) std::printf(" %9s", Cell(f.*field, decimals).c_str());
  for (size_t k = 1; k < all.size(); ++k)
    std::printf(" %9s", Ratio(all[0].*field, all[k].*field).c_str());
  std::printf("\n");
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  for (size_t start = 0; start <= rest.size();) {
    const size_t end = std::min(rest.find(':', start), rest.size());
    const std::string dir = rest.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const std::string binary = SCREEN_DESIGNER_BINARY;
  std::string folder_template = (fs::temp_directory_path() / "bench-peers-XXXXXX").string();
  if (access(binary.c_str(), X_OK) != 0 || !mkdtemp(folder_template.data())) {
    std::fprintf(stderr, "bench_edit_peers: %s is not built, or no temporary folder\n",
                 binary.c_str());
    return 1;
  }
  const fs::path folder = folder_template, previous = fs::current_path();
  fs::current_path(folder);  // the new files would be here; none is saved

  std::vector<Peer> peers = {{"edit", {binary, "edit", "E.txt"}, ""}};
  if (OnPath("vim"))
    peers.push_back(
        {"vim", {"/usr/bin/env", "vim", "-u", "NONE", "-N", "-i", "NONE", "-n", "V.txt"}, "i"});
  if (OnPath("nano")) peers.push_back({"nano", {"/usr/bin/env", "nano", "-I", "N.txt"}, ""});
  if (peers.size() < 3) std::printf("  (vim or nano missing: make deps BENCH=1)\n");

  std::vector<Figures> all(peers.size());
  FirstPictures(peers, all);
  SingleKeys(peers, all);
  Bursts(peers, all);

  std::printf("edit beside its peers in an 80 x 25 pseudo-terminal (TERM=xterm-256color)\n");
  std::printf("  %-44s", "");
  for (const Peer& peer : peers) std::printf(" %9s", peer.name.c_str());
  for (size_t k = 1; k < peers.size(); ++k) std::printf(" %9s", ("edit/" + peers[k].name).c_str());
  std::printf("\n");
  Row("first picture, ms (median of 5 starts)", all, &Figures::first_ms, 1);
  Row("first picture, bytes", all, &Figures::first_bytes, 0);
  Row("typed character, ms (median, key to last byte)", all, &Figures::typed_ms, 2);
  Row("typed character, bytes a key", all, &Figures::typed_bytes, 1);
  Row("cursor left, ms (median)", all, &Figures::arrow_ms, 2);
  Row("cursor left, bytes a key", all, &Figures::arrow_bytes, 1);
  char burst[80];
  std::snprintf(burst, sizeof burst, "%d characters over %d rows at once, ms (of 5)",
                kBurstRows * kBurstColumns, kBurstRows);
  Row(burst, all, &Figures::burst_ms, 1);
  Row("  the same, bytes", all, &Figures::burst_bytes, 0);
  std::printf("  terminal queries answered in a run:");
  for (size_t k = 0; k < peers.size(); ++k)
    std::printf(" %s %d%s", peers[k].name.c_str(), all[k].queries, all[k].ended ? " (ENDED)" : "");
  std::printf("\n");
  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
