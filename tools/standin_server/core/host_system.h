#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The operating system's calls the stand-in makes beyond Qt, each in its POSIX and its Windows
// form, so nothing else names a platform.
class HostSystem
{
public:
    // Makes the file, created when missing, readable and writable by its owner only. On
    // Windows a file in the user's profile already inherits an owner-only access list; this
    // only clears a read-only flag there.
    static bool makeOwnerOnly(const QString &path);
    enum class Existing { made, missing, unopened, unchanged };
    // The same for a file that may not exist, never following a symbolic link.
    static Existing makeExistingOwnerOnly(const QString &path);

    // Raises the process's open-file limit as far as allowed and answers it; nothing where
    // there is no such limit, and 0 when it cannot be read.
    static std::optional<quint64> raiseOpenFileLimit();

    // Large buffers are mapped on their own so that they go back to the system when freed,
    // and freed heap memory is handed back on request. Only the GNU C library needs asking;
    // elsewhere both do nothing.
    static void mapLargeAllocations(int thresholdBytes);
    static void returnFreedMemory();

    // Sockets by their native handle, as QTcpServer hands them over.
    static QString peerAddress(qintptr socket);
    // Best effort and never waiting: what does not fit the send buffer is dropped.
    static void sendWithoutWaiting(qintptr socket, const QByteArray &bytes);
    static void closeSocket(qintptr socket);
    // Ends the sending side only, so the peer reads what was sent while its own upload goes on.
    static void shutdownSending(qintptr socket);
    // Two connected stream sockets, not inherited by child processes.
    static std::optional<std::array<qintptr, 2>> socketPair();
};
