#pragma once

#include <list>
#include <string>

namespace Base {

/// A long piece of work that a quit does not finish, such as an export or a copy into the camera roll: nothing is
/// saved at the end of the program, but the log says what was dropped. Any thread.
class WorkUnderWay {
public:
    /// Under way from now until destroyed. `what` names it for the log: "the export of Trip.mov".
    explicit WorkUnderWay(std::string what);
    WorkUnderWay(const WorkUnderWay&) = delete;
    WorkUnderWay& operator=(const WorkUnderWay&) = delete;
    ~WorkUnderWay();

    /// For the start of the end of the program: one line in the log for each piece still under way.
    static void LogDropped();

private:
    std::list<std::string>::iterator _entry;
};

} // namespace Base
