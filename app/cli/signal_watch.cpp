#include "signal_watch.h"

#include <atomic>
#include <csignal>
#include <string>

namespace vellomar {
namespace {

std::atomic<int> caught{0};

void onSignal(int signal) {
    if (caught.exchange(signal) == signal) {
        // Asked twice: the program ends now, as the signal would have ended it.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace

void watchSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int caughtSignal() { return caught.load(); }

std::string signalName(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
    }
}

} // namespace vellomar
