/*
 * Hands the arguments to RunApplication, whose result becomes the exit status.
 */
#include "platform/command_line.h"
#include "shell/application.h"

int main(int argc, char** argv) {
  return RunApplication(platform::ProgramArguments(argc, argv));
}
