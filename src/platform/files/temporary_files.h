// SPDX-License-Identifier: MIT
// The temporary files being written beside the names they will replace. A
// handler of a fatal signal removes them, since the program itself will not
// get the chance; like the terminal's restore data this is state of the
// process, not of an object, because a handler can reach no object.
#pragma once

#include <signal.h>

#include <string>

namespace platform {

// From now until it is forgotten, the file is removed if the process ends by
// a signal (or by EndProgram) before it is finished. The note is a number to
// forget it by; -1 when no note could be taken.
int NoteTemporaryFile(const std::string& path);
void ForgetTemporaryFile(int note);

// Removes every noted file; safe inside a signal handler.
void RemoveTemporaryFiles();

// Holds every signal back while it lives, so that a file created and noted
// meanwhile is, for any handler, either not there yet or noted.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace platform
