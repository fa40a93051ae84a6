#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

// How far the running update of the asset library has come. The progress page polls these from the main thread.

/// A text that one thread writes while another reads it.
class SharedText {
public:
    explicit SharedText(std::string text = {});

    using Observer = std::function<void(const std::string& text)>;

    std::string Get() const;
    void Set(std::string text);

    /// Called on the writing thread after each `Set`, once readers can see the text, so that not even a change that
    /// a poll would miss goes unseen.
    void SetObserver(Observer observer);

private:
    mutable std::mutex _mutex; ///< Guards `_text` and `_observer`.
    std::string _text;
    Observer _observer;
};

/// The string-table key of the phase.
extern SharedText g_Library_ProgressText;
/// The key or name of what is being read within the phase; may be empty.
extern SharedText g_Library_ProgressCategory;
extern std::atomic<int> g_Library_ProgressCount;
extern std::atomic<int> g_Library_ProgressTotal;

/// Set by the first update, and never cleared.
extern std::atomic<bool> g_Library_HasStarted;
/// The last update was stopped, or could not see everything.
extern std::atomic<bool> g_Library_HadFailures;
/// Written by the application once it knows whether it may read the photo library.
extern std::atomic<bool> g_Library_HasLocationServices;
