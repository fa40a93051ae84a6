#pragma once

#include <QObject>

#include <array>

/// The user's settings and the countdown to the rating prompt. A change takes effect at once, and reaches the user
/// defaults with the next `writeSettings`.
class UserSettings {
public:
    /// The durations that the settings page offers, in seconds.
    static constexpr std::array kDurationSteps{0.25, 0.5, 0.75, 1.0,  1.5,  2.0,  3.0,  4.0,  5.0,  6.0,
                                               7.0,  8.0, 9.0,  10.0, 12.0, 14.0, 16.0, 18.0, 20.0, 30.0};

    void readSettings();
    void writeSettings() const;

    /// In seconds.
    double defaultPhotoDuration() const { return _defaultPhotoDuration; }
    double defaultTitleDuration() const { return _defaultTitleDuration; }
    double defaultTransitionDuration() const { return _defaultTransitionDuration; }
    void setDefaultPhotoDuration(double seconds) { _defaultPhotoDuration = seconds; }
    void setDefaultTitleDuration(double seconds) { _defaultTitleDuration = seconds; }
    void setDefaultTransitionDuration(double seconds) { _defaultTransitionDuration = seconds; }

    bool automaticTransitions() const { return _automaticTransitions; }
    void setAutomaticTransitions(bool automatic) { _automaticTransitions = automatic; }
    bool usePanGestures() const { return _usePanGestures; }
    void setUsePanGestures(bool use) { _usePanGestures = use; }
    bool useStagingServer() const { return _useStagingServer; }
    /// Also points the upload library at that server.
    void setUseStagingServer(bool use);

protected:
    /// Counts one minute of editing, and asks for a rating after the last. `owner` lives as long as the settings do.
    void countMinuteToRating(const QObject& owner);

private:
    enum RatingAnswer { RateNow, RateLater, RateNever };

    void didAnswerRatingPrompt(int answer);

    double _defaultPhotoDuration = 0;
    double _defaultTitleDuration = 0;
    double _defaultTransitionDuration = 0;
    bool _automaticTransitions = false;
    bool _usePanGestures = false;
    bool _useStagingServer = false;
    long _minutesToRating = 0;
    bool _askForRating = false;
};
