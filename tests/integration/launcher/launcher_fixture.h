#pragma once
// The launcher's world for its end-to-end tests: a private bus, the launcher's folder with the
// display programs it may start (the stand-ins, or the real Dashview beside its model
// libraries), a pty as the trip board's line with tripsim or silence on it, and a window that
// records the broadcasts. The test process is the rest of the head unit; the launcher's code
// runs in it (Qt backend, offscreen) or as the real Bootpick program.
//
// The display programs run with DASHVIEW_TIME_SCALE=0.2; the launcher's own clock in this
// process runs in real time, so that its one second before the announcement gives a program
// that starts slowly (sanitizer builds) the time to reach the bus.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"
#include "support/debug_capture.h"
#include "support/process_harness.h"

namespace dashview::testing {

constexpr uint32_t kWait = 20000;  // real ms; only reached when something is broken

struct HeardBroadcast {
    MessageId message;
    WParam wParam;
    std::chrono::steady_clock::time_point at;
};

class LauncherWorld : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Copies the stand-in into the launcher's folder under each name ("Trip_Beta", ...).
    void InstallStandIns(const std::vector<std::string>& names);
    // Copies the real Dashview and its model libraries into the launcher's folder.
    void InstallDashview();
    // The stand-ins' rule for answering 2024 (see the stand-in's source).
    void SetStandInAnswer(const std::string& rule);
    std::string StandInLog() const;
    bool WaitForStandInLog(const std::string& line, uint32_t ms = kWait) const;

    // Trip.dat in the launcher's folder: written, or read back (nullopt-like: "missing").
    void WriteTripDat(const std::string& bytes) { Dir().Write("Trip.dat", bytes); }
    bool TripDatExists() const;
    std::string TripDat() const { return Dir().Read("Trip.dat"); }
    std::u16string LauncherPath() const;  // the launcher's own file in its folder

    // tripsim as a board of the model on the line; a silent line instead.
    std::unique_ptr<ChildProcess> StartBoard(int model);
    std::unique_ptr<PtyPair> SilentLine();

    // This process's messages delivered until cond holds (real ms).
    bool PumpFor(const std::function<bool()>& cond, uint32_t ms = kWait);
    void PumpWhile(uint32_t ms);
    std::vector<HeardBroadcast> Heard(MessageId message) const;
    // Closes the display programs still running (their windows "TRIP_KES" and "TRIP").
    void CloseDisplayPrograms();

    static TempDir* suiteDir_;
    static PrivateBus* bus_;
    static std::string line_;
    static bool running_;

    // The launcher's folder; NewFolder starts another, empty one (for the next case of a table).
    const TempDir& Dir() const { return *folder_; }
    void NewFolder() { folder_ = std::make_unique<TempDir>(); }

    std::unique_ptr<TempDir> folder_ = std::make_unique<TempDir>();
    DebugCapture debug_;
    std::vector<HeardBroadcast> heard_;
    std::unique_ptr<Window> listener_;
};

}  // namespace dashview::testing
