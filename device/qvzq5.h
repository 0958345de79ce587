#pragma once

#include <QByteArray>

#include <exception>

namespace qvtp {
class SerialQvTp;
}

// One request of the device's request protocol: a service identifier (SID), the count byte
// sent after it and the request bytes. Copied by value.
struct QvZq5Request
{
    QvZq5Request() = default;
    // Copies the first `count` bytes of `source` (fewer when the source is shorter).
    QvZq5Request(quint8 sid, quint8 count, const QByteArray& source, const QByteArray& description);

    void set(quint8 sid, quint8 count, const QByteArray& source);
    QByteArray getDescription() const { return description; }
    void setDescription(const QByteArray& text) { description = text; }

    quint8 sid = 0;
    quint8 count = 0;
    QByteArray data;
    QByteArray description = "No description available";
};

// One answer: a positive one starts with SID + 0x40, a negative one with 0x7F, the SID and
// the negative response code (NRC).
struct QvZq5Response
{
    quint8 sid = 0;      // the answer's first byte
    quint8 length = 0;   // number of bytes in data
    QByteArray data;     // the answer after its first byte
    int nrc = 0xFF;      // 0 when positive, the NRC when negative, 0xFF until an answer is read
};

namespace qvZq5 {

enum ErrorCode : int {
    ERR_NOT_AN_ANSWER = 1,   // the answer is neither positive nor negative (or a negative one without NRC)
    ERR_NO_TRANSPORT = 2,
};

constexpr quint8 kPositiveOffset = 0x40;
constexpr quint8 kNegativeSid = 0x7F;

class QvZq5Exception : public std::exception
{
public:
    explicit QvZq5Exception(int code) : errorCode(code) {}
    const char* what() const noexcept override;
    int code() const { return errorCode; }

private:
    int errorCode;
};

// Sends one request in one transport frame and reads one frame back. Does not own the transport.
class QvZq5
{
public:
    explicit QvZq5(qvtp::SerialQvTp* transport);
    ~QvZq5();
    QvZq5(const QvZq5&) = delete;
    QvZq5& operator=(const QvZq5&) = delete;

    // Throws QvZq5Exception; lets qvtp::TserialQvTpErr of the transport pass.
    QvZq5Response request(const QvZq5Request& req);
    // Closes the transport's port.
    void close();

private:
    qvtp::SerialQvTp* transport;
    bool portChecked = false;
};

// The error codes of a caller's failed requests: the transport's and the protocol's, each kept
// until a later failure of its kind replaces it; 0 while none.
struct RequestErrors
{
    int transportError = 0;
    int protocolError = 0;
};

// One request whose failure is traced (as `where`'s) and kept in `errors` instead of thrown: 0
// with the answer, -2 for a transport error, -3 for a protocol error.
int tryRequest(QvZq5& protocol, const QvZq5Request& request, QvZq5Response& answer, RequestErrors& errors,
               const char* where);

} // namespace qvZq5
