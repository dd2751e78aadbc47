#pragma once

#include <X11/Xlib.h>

#include <mutex>
#include <string>
#include <vector>

namespace test_support
{
// The host's side of X protocol errors: while a log lives, every error of the process, on any
// connection (the framework's own included), is written down instead of going to Xlib's default
// handler, which ends the process. Error handlers belong to the whole process, so one log at a
// time.
class XErrorLog
{
public:
    XErrorLog()
    {
        const std::lock_guard<std::mutex> lock (mutex());
        entries().clear();
        previous = XSetErrorHandler (&record);
    }

    ~XErrorLog() { XSetErrorHandler (previous); }

    XErrorLog (const XErrorLog&) = delete;
    XErrorLog& operator= (const XErrorLog&) = delete;

    // One line per error: its name, the request it answered and the resource it names (for
    // BadAtom, the atom).
    std::vector<std::string> errors() const { return errorsNotOn (nullptr); }

    // The errors of every connection but the given one (a host's own).
    std::vector<std::string> errorsNotOn (const Display* connection) const
    {
        const std::lock_guard<std::mutex> lock (mutex());
        std::vector<std::string> found;
        for (const auto& entry : entries())
            if (entry.connection != connection)
                found.push_back (entry.line);
        return found;
    }

private:
    struct Entry
    {
        const Display* connection;
        std::string line;
    };

    // Called on whichever thread reads the error from its connection.
    static int record (Display* display, XErrorEvent* error)
    {
        char name[128] = {};
        XGetErrorText (display, error->error_code, name, sizeof (name));
        const std::lock_guard<std::mutex> lock (mutex());
        entries().push_back ({ display, std::string (name) + " on request " + std::to_string (error->request_code) + "."
                                            + std::to_string (error->minor_code) + ", resource "
                                            + std::to_string (error->resourceid) });
        return 0;
    }

    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }

    static std::vector<Entry>& entries()
    {
        static std::vector<Entry> instance;
        return instance;
    }

    XErrorHandler previous = nullptr;
};
} // namespace test_support
