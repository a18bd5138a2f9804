#pragma once
#include <string>

// Where finished analytics requests go. Called on the "ServerRequestThread"
// worker only, one request at a time.
class AnalyticsTransport
{
public:
    virtual ~AnalyticsTransport() = default;
    // Delivers one JSON request body. Answers true when the request could
    // not be delivered (the request's error flag).
    virtual bool Send(const std::string& body) = 0;
};

// The transport of this build: no endpoint is configured, so requests stop
// here and count as delivered.
class NullAnalyticsTransport final : public AnalyticsTransport
{
public:
    bool Send(const std::string& body) override
    {
        (void)body;
        return false;
    }
};
