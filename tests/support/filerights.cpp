/*
 * Clears the two capabilities that pass over file modes from the calling thread's effective set
 * through raw capget and capset calls. It keeps the old effective words for the destructor to
 * write back. After the drop it probes with a temporary file whose mode grants nothing, and if the
 * thread can still read that file, failure() says why. The destructor restores only when the drop
 * succeeded.
 */
#include "support/filerights.h"

#include <QFile>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

struct Capabilities
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};   // pid 0: this thread
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
};

bool readCapabilities(Capabilities& caps)
{
    return syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool writeCapabilities(Capabilities& caps)
{
    return syscall(SYS_capset, &caps.header, caps.data) == 0;
}

// Whether this thread may still read a file whose mode gives no one any right.
bool modesPassedOver()
{
    QTemporaryDir folder;
    const QString probe = folder.filePath(QStringLiteral("probe"));
    QFile file(probe);
    // A probe that cannot be made counts as modes passed over, so the constructor reports a
    // failure rather than claiming the modes bind.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        return true;
    file.close();
    QFile::setPermissions(probe, QFileDevice::Permissions());
    const bool readable = file.open(QIODevice::ReadOnly);
    QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return readable;
}

} // namespace

OwnerRightsOnly::OwnerRightsOnly()
{
    Capabilities caps;
    if (!readCapabilities(caps)) {
        why = QStringLiteral("the capabilities cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Only the effective set is saved and changed; the permitted set stays, which lets the
    // destructor raise them again.
    for (int word = 0; word < 2; ++word)
        effective[word] = caps.data[word].effective;
    // CAP_TO_INDEX picks the 32-bit word and CAP_TO_MASK the bit within it.
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        caps.data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    if (!writeCapabilities(caps)) {
        why = QStringLiteral("the capabilities cannot be dropped: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    dropped = true;
    if (modesPassedOver())
        why = QStringLiteral("this process reads a file whose mode gives no one the right to, also without the "
                             "capabilities that pass over file modes");
}

OwnerRightsOnly::~OwnerRightsOnly()
{
    if (!dropped)
        return;
    Capabilities caps;
    if (readCapabilities(caps)) {
        for (int word = 0; word < 2; ++word)
            caps.data[word].effective = effective[word];
        writeCapabilities(caps);
    }
}
