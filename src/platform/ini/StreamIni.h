#pragma once

#include "platform/ini/MemIniFile.h"
#include "platform/streaming/StreamError.h"

#include <QIODevice>

namespace platform {

// An INI read from any open device, from its start to its end, whatever its position. The
// encoding comes from a byte-order mark, else the ANSI code page. The caller keeps the device,
// which is needed only while the constructor runs. A device that fails to read raises EReadError.
class TStreamIni : public TMemIniFile {
public:
    explicit TStreamIni(QIODevice* AStream);

protected:
    void LoadValues() override;

private:
    QIODevice* FStream;
};

}  // namespace platform
