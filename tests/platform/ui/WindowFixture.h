#pragma once

#include "platform/ui/ViewController.h"
#include "support/ui/Driver.h"

#include <gmock/gmock.h>

/// An empty page in a window, and a log of what happens on it.
class WindowFixture : public testing::Test, public QObject {
protected:
    WindowFixture() { window.setRootController(std::make_shared<UI::ViewController>()); }

    UI::View& page() { return *window.rootController()->view(); }

    /// A run of the same word is logged once.
    void note(const QString& word)
    {
        if (_log.isEmpty() || _log.last() != word)
            _log << word;
    }
    auto noting(const QString& word)
    {
        return [this, word] { note(word); };
    }
    std::string takeLog() { return std::exchange(_log, {}).join(' ').toStdString(); }

private:
    QStringList _log;

protected:
    UI::Window window;
    Support::Driver driver{window};
};
