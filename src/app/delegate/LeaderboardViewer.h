#pragma once

// The paged leaderboard reader of the user interface. No delegate of this
// program creates one; the user interface completes the class when it needs
// it. The delegate owns the viewer it holds.
class LeaderboardViewer
{
public:
    virtual ~LeaderboardViewer() = default;
};
