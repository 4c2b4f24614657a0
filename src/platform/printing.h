// Printing a picture file through the system's print service (CUPS's `lp`).
#pragma once

#include <string>

namespace plat {

enum class PrintOutcome {
  Sent,       // the print service accepted the job
  NoPrinter,  // no print service is installed, or it has no printer to send to
  Failed,     // the print service refused the job
};

// Sends a file to the default printer with a job title. `lp` is started with an argument list,
// never through a shell, and waited for (it returns once the job is spooled). A headless run
// never prints: it answers NoPrinter unless a print program was set for it.
PrintOutcome PrintFile(const std::string& path, const std::string& title);
// Prints the back buffer as it is now: written to a private temporary PNG file, printed with
// PrintFile, and removed again. Failed when the picture cannot be written.
PrintOutcome PrintBackBuffer(const std::string& title);

}  // namespace plat
