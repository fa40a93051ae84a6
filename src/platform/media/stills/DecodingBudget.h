#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>

namespace AV {

/// The memory that photo decoding may take at once, shared by every reader of the process, so that however many
/// photos are read together, and whatever their headers declare, they never hold more between them. A reader that
/// does not fit waits for others to finish, in the order of asking; one that could never fit is refused. Any thread.
class DecodingBudget {
public:
    /// A share of the budget, given back when it is destroyed.
    class Reservation {
    public:
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&&) = delete;
        ~Reservation();

        int64_t Bytes() const { return _bytes; }

    private:
        friend class DecodingBudget;
        Reservation(DecodingBudget& budget, int64_t bytes);

        DecodingBudget* _budget;
        int64_t _bytes;
    };

    explicit DecodingBudget(int64_t bytes);
    DecodingBudget(const DecodingBudget&) = delete;
    DecodingBudget& operator=(const DecodingBudget&) = delete;

    /// The one that the photo readers share.
    static DecodingBudget& ForPhotos();

    int64_t Total() const { return _total; }
    /// Waits until `bytes` are free and takes them; nothing, at once, where they are more than the whole budget, and
    /// nothing once `stop` is requested while it waits. A thread that holds a reservation asks for no other, so that
    /// two of them never wait for each other.
    std::optional<Reservation> Reserve(int64_t bytes, const std::stop_token& stop = {});

private:
    void Release(int64_t bytes);
    /// Moves the turn on, past the readers that stopped waiting for theirs. Under `_mutex`.
    void ServeNext();

    const int64_t _total;
    std::mutex _mutex;
    std::condition_variable_any _changed;
    int64_t _free;               ///< Guarded by `_mutex`.
    uint64_t _nextTicket = 0;    ///< Guarded by `_mutex`: handed to each reader that waits, in turn.
    uint64_t _serving = 0;       ///< Guarded by `_mutex`: the ticket whose reader is served next.
    std::set<uint64_t> _givenUp; ///< Guarded by `_mutex`: tickets whose readers stopped waiting before their turn.
};

} // namespace AV
