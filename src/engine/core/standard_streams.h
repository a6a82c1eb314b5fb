#pragma once
// Standard input, output and error as the program found them at start-up.

namespace boxproj {

struct ClosedStandardStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Gives each of file descriptors 0, 1 and 2 that is closed a stand-in, and tells which were
// closed. Without it the next file the program or its toolkit opens takes the free number, and
// whatever reads standard input or writes standard output reads or writes that file instead.
// The stand-in is /dev/null opened the other way round (write-only for input, read-only for the
// outputs), so that a read or write still fails as on a closed descriptor, and nothing meant for
// the user is dropped without a word. Call it first thing in main, before anything opens a file.
ClosedStandardStreams keepStandardStreamsTaken();

} // namespace boxproj
