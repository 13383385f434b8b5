// The two questions the program answers on the terminal instead of starting a bar: --help and
// --version, each given alone. Asked while a bar runs, they are answered all the same.
#pragma once

constexpr int kNoQuestion = -1;

// For one of the two questions: prints the answer on standard output and returns the exit
// status, 0 unless the answer could not be written. kNoQuestion for every other command line,
// which starts the bar.
int AnswerOnTerminal(int argc, char** argv);
