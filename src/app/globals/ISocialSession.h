#pragma once

#include <string>

/// The login to a social network, which outlives the share page's uploads.
class ISocialSession {
public:
    virtual ~ISocialSession() = default;

    /// Whether the address was an answer to this session's login.
    virtual bool handleOpenURL(const std::string& url) = 0;
};
