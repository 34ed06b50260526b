// The resend history of the serial link: the numbered lines written lately
// and the refusal under way.

#include "resendhistory.h"

#include <QDebug>

#include <algorithm>
#include <utility>

void ResendHistory::reset()
{
    replayQueue.clear();
    releasePending = replayDecided = unconfirmed = false;
    unplacedLineNo = INT32_MIN;
    unplacedCount = 0;
    servedLineNo = INT32_MIN;
    servedCount = 0;
}

void ResendHistory::beginSequence()
{
    sentLines.clear();
    replayQueue.clear();
}

void ResendHistory::keep(SentLine line)
{
    sentLines.push_back(std::move(line));
    while (sentLines.size() > size_t(KEPT_LINES))
        sentLines.pop_front();
}

void ResendHistory::remember(CommandInfo command, bool printLine)
{
    keep({std::move(command), printLine});
    unconfirmed = true;
}

void ResendHistory::noteUnnumberedWrite()
{
    unconfirmed = false;
}

void ResendHistory::noteAcknowledged()
{
    unconfirmed = false;
    unplacedCount = 0;
    servedCount = 0;
}

void ResendHistory::noteRefusal()
{
    releasePending = true;
    replayDecided = false;
}

void ResendHistory::requestWithoutNumber()
{
    releasePending = true;
    replayDecided = false;
}

// The board asks for line n: it has taken everything up to the line before.
// Find, among the newest lines, the line numbered n (or the one after the
// line numbered n - 1, which is how a renumbering line is asked for) and
// queue it and every line written after it again.
ResendHistory::Request ResendHistory::request(int32_t n, bool *rewindsPrint)
{
    releasePending = true;
    // A second request for a line already waiting to go out again does not
    // rewind twice.
    if (!replayQueue.empty() && replayQueue.front().command.lineNo == n) {
        replayDecided = true;
        return Request::AlreadyWaiting;
    }

    // Lines still waiting to go out again go back to their place first.
    while (!replayQueue.empty()) {
        sentLines.push_back(std::move(replayQueue.front()));
        replayQueue.pop_front();
    }
    const int size = int(sentLines.size());
    const int oldest = std::max(0, size - WINDOW_LINES);
    int from = -1;
    bool exact = false;
    for (int i = size - 1; i >= oldest && from < 0; --i) {
        if (sentLines[size_t(i)].command.lineNo == n) {
            from = i;
            exact = true;
        }
    }
    for (int i = size - 1; i >= oldest && from < 0; --i) {
        if (sentLines[size_t(i)].command.lineNo == n - 1)
            from = i + 1;
    }

    if (from < 0) {
        qDebug() << "[SerialTask]" << "resend request outside the sent lines:" << n;
        if (n == unplacedLineNo) {
            ++unplacedCount;
        }
        else {
            unplacedLineNo = n;
            unplacedCount = 1;
        }
        replayDecided = false;
        return unplacedCount >= 2 ? Request::UnplacedAgain : Request::Unplaced;
    }

    if (n == servedLineNo) {
        if (++servedCount > RESEND_LIMIT) {
            replayDecided = true; // nothing goes out again
            return Request::TooOften;
        }
    }
    else {
        servedLineNo = n;
        servedCount = 1;
    }
    const SentLine &boundary = exact ? sentLines[size_t(from)] : sentLines[size_t(from - 1)];
    if (rewindsPrint)
        *rewindsPrint = boundary.printLine;
    for (int i = from; i < size; ++i)
        replayQueue.push_back(std::move(sentLines[size_t(i)]));
    sentLines.erase(sentLines.begin() + from, sentLines.end());
    qDebug() << "[SerialTask]" << "resend" << n << "from the sent lines:" << int(replayQueue.size()) << "line(s)";
    replayDecided = true;
    unplacedCount = 0;
    return Request::Served;
}

bool ResendHistory::takeRelease()
{
    if (!releasePending)
        return false;
    releasePending = false;
    if (!replayDecided)
        replayRefused();
    replayDecided = false;
    return true;
}

bool ResendHistory::replayRefused()
{
    if (!unconfirmed || sentLines.empty())
        return false;
    const bool withRenumbering = lastFollowsRenumbering();
    const int32_t refused = sentLines.back().command.lineNo;
    replayQueue.push_front(std::move(sentLines.back()));
    sentLines.pop_back();
    if (withRenumbering) {
        replayQueue.push_front(std::move(sentLines.back()));
        sentLines.pop_back();
    }
    qDebug() << "[SerialTask]" << "refused line sent again:" << refused
             << (withRenumbering ? "behind its renumbering" : "");
    return true;
}

bool ResendHistory::takeReplay(CommandInfo &command, bool &printLine)
{
    if (replayQueue.empty())
        return false;
    command = replayQueue.front().command;
    printLine = replayQueue.front().printLine;
    keep(std::move(replayQueue.front()));
    replayQueue.pop_front();
    unconfirmed = true;
    return true;
}

namespace {

bool isRenumbering(const CommandInfo &command)
{
    return command.cmd.find("M110") != std::string::npos;
}

} // namespace

bool ResendHistory::lastIsUnconfirmedRenumbering() const
{
    return unconfirmed && !sentLines.empty() && isRenumbering(sentLines.back().command);
}

bool ResendHistory::lastFollowsRenumbering() const
{
    if (!unconfirmed || sentLines.size() < 2)
        return false;
    const CommandInfo &before = sentLines[sentLines.size() - 2].command;
    const CommandInfo &last = sentLines.back().command;
    return isRenumbering(before) && !isRenumbering(last) && before.lineNo == last.lineNo - 1;
}
