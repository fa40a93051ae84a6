#pragma once

#include <QString>

#include <functional>

/// Secrets in the system's keyring. Where there is none, nothing is stored. Main thread only; nothing here waits.
namespace Platform::Keyring {

/// `done` gets an empty text when there is no such secret.
void Read(const QString& key, std::function<void(const QString& secret)> done);

/// An empty secret removes the entry.
void Write(const QString& key, const QString& secret);

} // namespace Platform::Keyring
