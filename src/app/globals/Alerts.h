#pragma once

#include "platform/ui/Callback.h"

#include <QString>

/// An alert with the one button "OK".
void showNotice(const QString& title, const QString& message, UI::Callback<int> dismissed = {});

/// Says that something failed, and why.
void showError(const QString& message);

/// Says that the photo library may not be read.
void showLocationAlert(UI::Callback<int> dismissed);
