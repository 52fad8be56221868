#pragma once

#include "core/dicom/DicomSettings.h"

#include <QString>

// The DICOM "are you there" (C-ECHO) of 测试连接. Blocks for at most the connect limit plus one
// answer: call it off the window thread.
namespace DicomEcho
{
// Empty when the server answered; otherwise what went wrong, in words.
QString check(const DicomPeer &peer, const QString &callingAeTitle);
} // namespace DicomEcho
