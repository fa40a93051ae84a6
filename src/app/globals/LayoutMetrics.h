#pragma once

enum ScreenClass : int { scPhone = 0, scTablet = 1 };

/// The sizes that the panes share, in points. The storyboard and the timeline change theirs with the orientation.
class LayoutMetrics {
public:
    ScreenClass screenClass() const { return _screenClass; }
    bool isPhone() const { return _screenClass == scPhone; }

    /// How long a finger rests before it starts a drag, in seconds.
    static constexpr double holdDurration() { return 0.175; }

    int iconWidth() const { return byScreen(90, 66); }
    int iconHeight() const { return iconWidth(); }
    int buttonWidth() const { return byScreen(44, 32); }
    int buttonHeight() const { return buttonWidth(); }
    int spotlightGap() const { return byScreen(30, 16); }
    static constexpr double playheadWidth() { return 1.0; }
    /// The width of a transition's tile, as a share of a clip's.
    static constexpr double transitionSizeMultiplier() { return 0.55; }

    int storyboardItemWidth() const { return _storyboardItemWidth; }
    int storyboardItemHeight() const { return _storyboardItemHeight; }
    int rulerHeight() const { return _rulerHeight; }
    int audioTrackHeight() const { return _audioTrackHeight; }
    int videoTrackHeight() const { return _videoTrackHeight; }
    int gapBetweenClips() const { return _gapBetweenClips; }
    int gapBetweenTracks() const { return _gapBetweenTracks; }
    int videoTrackTopMargin() const { return _videoTrackTopMargin; }
    int audioTracksTopMargin() const { return _audioTracksTopMargin; }
    double playheadHeight() const { return _playheadHeight; }

    void setStoryboardItemWidth(int width) { _storyboardItemWidth = width; }
    void setStoryboardItemHeight(int height) { _storyboardItemHeight = height; }
    void setRulerHeight(int height) { _rulerHeight = height; }
    void setAudioTrackHeight(int height) { _audioTrackHeight = height; }
    void setVideoTrackHeight(int height) { _videoTrackHeight = height; }
    void setGapBetweenClips(int gap) { _gapBetweenClips = gap; }
    void setGapBetweenTracks(int gap) { _gapBetweenTracks = gap; }
    void setVideoTrackTopMargin(int margin) { _videoTrackTopMargin = margin; }
    void setAudioTracksTopMargin(int margin) { _audioTracksTopMargin = margin; }
    void setPlayheadHeight(double height) { _playheadHeight = height; }

protected:
    explicit LayoutMetrics(ScreenClass screenClass)
        : _screenClass(screenClass)
    {
    }

private:
    int byScreen(int tablet, int phone) const { return isPhone() ? phone : tablet; }

    const ScreenClass _screenClass;
    int _storyboardItemWidth = byScreen(100, 72);
    int _storyboardItemHeight = byScreen(100, 72);
    int _rulerHeight = byScreen(22, 20);
    int _audioTrackHeight = byScreen(41, 33);
    int _videoTrackHeight = byScreen(44, 33);
    int _gapBetweenClips = 1;
    int _gapBetweenTracks = 0;
    int _videoTrackTopMargin = byScreen(6, 0);
    int _audioTracksTopMargin = byScreen(64, 35);
    double _playheadHeight = 0;
};
