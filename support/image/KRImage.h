// The image library's exports, by name and by ordinal (1 to 31). File
// names are 8-bit text; a block is a global memory handle; Points are three
// corners (upper-left, upper-right, lower-left). Load modes are those of
// ImageLoading.h. DrawImageMode answers 0 when no picture loaded, else 1;
// DrawImage 0 for an unknown image or one without a picture, else 1.
#pragma once

#include "support/image/ImageObject.h"

int DrawImageMode1(HDC dest, const char* fileName, const RECT* rect, DWORD mode);
int DrawImageMode2(HDC dest, const char* fileName, int x, int y, DWORD mode);
int DrawImageMode3(HDC dest, const char* fileName, int x, int y, int srcX, int srcY, int width, int height,
                   DWORD mode);
int DrawImageMode4(HDC dest, const char* fileName, int x, int y, int width, int height, DWORD mode);
int DrawImageMode5(HDC dest, const char* fileName, const POINT* points, DWORD mode);
int DrawImageMode6(HDC dest, HGLOBAL block, const RECT* rect, DWORD mode);
int DrawImageMode7(HDC dest, HGLOBAL block, int x, int y, DWORD mode);
int DrawImageMode8(HDC dest, HGLOBAL block, int x, int y, int srcX, int srcY, int width, int height,
                   DWORD mode);
int DrawImageMode9(HDC dest, HGLOBAL block, int x, int y, int width, int height, DWORD mode);
int DrawImageMode10(HDC dest, HGLOBAL block, const POINT* points, DWORD mode);

// A new image object; one whose picture did not load is empty.
HIMAGEOBJ CreateImageFromFile(const char* fileName, DWORD mode);
HIMAGEOBJ CreateImageFromHandle(HGLOBAL block, DWORD mode);
void DeleteImage(HIMAGEOBJ image);
int GetImageWidth(HIMAGEOBJ image);
int GetImageHeight(HIMAGEOBJ image);
float GetRedValue(HIMAGEOBJ image);
float GetGreenValue(HIMAGEOBJ image);
float GetBlueValue(HIMAGEOBJ image);
float GetAlphaValue(HIMAGEOBJ image);
void SetRedValue(HIMAGEOBJ image, float value);
void SetGreenValue(HIMAGEOBJ image, float value);
void SetBlueValue(HIMAGEOBJ image, float value);
void SetAlphaValue(HIMAGEOBJ image, float value);
int DrawImage1(HDC dest, HIMAGEOBJ image, const RECT* rect);
int DrawImage2(HDC dest, HIMAGEOBJ image, int x, int y);
int DrawImage3(HDC dest, HIMAGEOBJ image, int x, int y, int srcX, int srcY, int width, int height);
int DrawImage4(HDC dest, HIMAGEOBJ image, int x, int y, int width, int height);
int DrawImage5(HDC dest, HIMAGEOBJ image, const POINT* points);
// The first row of the locked 32-bit ARGB pixels (rows top-down, 4 x width
// bytes apart), the same address while locked; null without a picture.
void* LockData(HIMAGEOBJ image);
void UnlockData(HIMAGEOBJ image);
// 1 when the whole KRB file was written, else 0 (and no file left behind);
// the image is unlocked afterwards.
int SaveToKRB(HIMAGEOBJ image, const char* fileName);
