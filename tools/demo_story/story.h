#pragma once
// The demo's story told from its events: one line in the terminal per step as it is played,
// and a caption under each screenshot of the contact sheet saying what caused it.
#include <optional>
#include <string>
#include <vector>

#include "tools/demo_story/events.h"

namespace demo_story {

// Names Dashview's window changes as the driver sees them: "strip shown at 0,414", "full
// display shown", "strip hidden". A window line that changes nothing gives no name.
class WindowNames {
  public:
    std::optional<std::string> Name(const Event& event);

  private:
    bool shown_ = false;
    bool known_ = false;
    Event last_;  // the last window shown
};

// What the terminal shows for an event: the board's records in its log's words, what
// Dashview sent other than acknowledgements, the board's notes, the demo's touches and the
// window's changes. Nothing for screenshots and window lines that change nothing.
std::optional<std::string> StepText(const Event& event, WindowNames& windows);

// "  12.4 s  radio fm 107.9 preset 2"
std::string StepLine(double seconds, const std::string& text);

struct Caption {
    std::string frame;               // the screenshot's number
    double seconds = 0;              // when it was taken
    std::vector<std::string> lines;  // what caused it, one line each
};

// The events in the order their effects reached the screen. The board's Nth record shows with
// the first present of Dashview that counts N records decoded (its log line may come a moment
// after the display has drawn it, or long before, when Dashview is busy); a window shown, with
// the first present after it. The other events stay at their time. Without presents, the
// events' own times.
std::vector<Event> InScreenOrder(const std::vector<Event>& events);

// One caption per screenshot, from the events in time order (put in screen order first): the
// records the board sent
// ("0xA9 radio fm 107.9 preset 2") and the demo's touches since the screenshot before, the
// last two of them with a count of the others, then the window's change, if any ("strip
// hidden"). A screenshot with none of these says so, and names the last cause before it.
std::vector<Caption> Captions(const std::vector<Event>& events);

// The caption as ImageMagick's -label takes it ('%' and '\' escaped, lines joined by "\n").
std::string MontageLabel(const Caption& caption);

// "screen-007  12.4 s  0xA9 radio fm 107.9 preset 2 | strip shown at 0,0"
std::string CaptionText(const Caption& caption);

}  // namespace demo_story
