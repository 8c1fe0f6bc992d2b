/*
 * Gives names to the numbers a running program reads in AX after a failed call, so the values are
 * fixed by DOS; 0 has no name here because the path resolving code uses it for no error.
 */
#pragma once
// DOS error codes, returned in AX with the carry flag set. Invalid function (1) is in dos.h.

#include <cstdint>

namespace pc {

inline constexpr uint16_t kDosErrorFileNotFound = 0x02;
inline constexpr uint16_t kDosErrorPathNotFound = 0x03;
inline constexpr uint16_t kDosErrorTooManyOpenFiles = 0x04;
inline constexpr uint16_t kDosErrorAccessDenied = 0x05;
inline constexpr uint16_t kDosErrorInvalidHandle = 0x06;
inline constexpr uint16_t kDosErrorArenaTrashed = 0x07;
inline constexpr uint16_t kDosErrorNotEnoughMemory = 0x08;
inline constexpr uint16_t kDosErrorInvalidBlock = 0x09;
inline constexpr uint16_t kDosErrorBadFormat = 0x0B;
inline constexpr uint16_t kDosErrorInvalidAccessCode = 0x0C;
inline constexpr uint16_t kDosErrorInvalidData = 0x0D;
inline constexpr uint16_t kDosErrorInvalidDrive = 0x0F;
inline constexpr uint16_t kDosErrorRemoveCurrentDirectory = 0x10;
inline constexpr uint16_t kDosErrorNotSameDevice = 0x11;
inline constexpr uint16_t kDosErrorNoMoreFiles = 0x12;
inline constexpr uint16_t kDosErrorSeek = 0x19;
// 5Bh answers a taken name with this, while the link function answers it with access denied.
inline constexpr uint16_t kDosErrorFileExists = 0x50;

}  // namespace pc
