#pragma once
// What the program tells the other programs of the head unit about its link to the trip board:
// read-only properties of the interface org.dashview.Status1 at the object of one window (the
// main window of Dashview). Link, model and board version are signalled when they change
// (org.freedesktop.DBus.Properties.PropertiesChanged); the record count and the time of the
// last record are only read when someone asks, so that a record costs no more than a counter.
#include <cstdint>
#include <string>
#include <string_view>

namespace dashview {

class Window;

struct StatusValues {
    bool linkUp = false;
    uint8_t model = 0;            // the board's reported model; 0 before it has answered
    std::u16string boardVersion;  // as the board reports it; empty before
    uint64_t recordsDecoded = 0;
    uint64_t lastRecordUs = 0;  // microseconds since the Unix epoch; 0: no record yet
};

// The window whose bus object serves the properties (nullptr: none). UI thread.
void PublishStatusOn(const Window* window);

// UI thread; a change is signalled on the bus.
void SetStatusLink(bool up);
void SetStatusBoard(uint8_t model, std::u16string_view boardVersion);

// The records decoded so far; when the count has grown, now is the time of the last record.
// Two atomic stores and a clock read, nothing allocated, nothing signalled. Any thread.
void CountStatusRecords(uint64_t decoded);

// The values as they are now. Any thread.
StatusValues CurrentStatus();

}  // namespace dashview
