#pragma once

#include <cstdint>
#include <string_view>

namespace vellomar {

// What a conversion tells its front end while it runs. The run hands it down to every pass and
// converter; nothing below the run knows which front end listens.
class Reporter {
public:
    virtual ~Reporter() = default;

    // Shows a status text; the front end may repaint and process pending events here.
    virtual void showStatus(std::string_view message) = 0;
    // Lets the front end process pending events without a new status text.
    virtual void processEvents() = 0;
    // How far the reader has come through the drawing, now and then during a run.
    virtual void showProgress(uint64_t /*bytesRead*/, uint64_t /*totalBytes*/) {}
    // A note the user should see that does not end the run (a statement left out, say).
    virtual void warn(std::string_view message) = 0;
    // Asked as the drawing is read and before the files are put in place: true ends the run with
    // an Interrupted error, which changes no file.
    virtual bool stopRequested() { return false; }
};

} // namespace vellomar
