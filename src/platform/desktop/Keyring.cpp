#include "platform/desktop/Keyring.h"

#include <qt6keychain/keychain.h>

namespace Platform::Keyring {
namespace {

/// A job deletes itself when it has finished.
template <class Job>
Job& NewJob(const QString& key)
{
    auto* job = new Job("Kiv");
    job->setKey(key);
    job->setInsecureFallback(false);
    return *job;
}

} // namespace

void Read(const QString& key, std::function<void(const QString&)> done)
{
    auto& job = NewJob<QKeychain::ReadPasswordJob>(key);
    QObject::connect(&job, &QKeychain::Job::finished, [&job, done = std::move(done)] { done(job.textData()); });
    job.start();
}

void Write(const QString& key, const QString& secret)
{
    if (secret.isEmpty())
        return NewJob<QKeychain::DeletePasswordJob>(key).start();

    auto& job = NewJob<QKeychain::WritePasswordJob>(key);
    job.setTextData(secret);
    job.start();
}

} // namespace Platform::Keyring
