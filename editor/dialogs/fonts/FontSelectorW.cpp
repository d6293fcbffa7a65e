/*
 * Supplies the Vietnamese captions, positions and messages that TFontSelectorW hands to the shared
 * font selector.
 */
#include "editor/dialogs/fonts/FontSelectorW.h"

namespace vxedit {

// Filled by position, so the entries must stay in the member order of TFontSelectorLook. Text is
// UTF-8: GetFontDescription converts the description lines from it.
const TFontSelectorLook kVietnameseSelectorLook{
    true,
    {"Font chữ:", 4, 2, 51, 13},
    {"Kiểu chữ:", 225, 2, 52, 13},
    {"Cỡ chữ:", 304, 2, 43, 13},
    {"Màu chữ:", 16, 134, 52, 13},
    {"Kiểu gạch dưới:", 124, 134, 75, 13},
    {"Màu gạch dưới:", 272, 134, 75, 13},
    {"Hiệu ứng:", 4, 174, 50, 14},
    60,
    {"Gạch giữa", 16, 190, 97, 17},
    {"Gạch đôi giữa", 16, 206, 121, 17},
    {"Chỉ số trên", 16, 222, 77, 17},
    {"Chỉ số dưới", 16, 238, 75, 17},
    {"Hot Link", 16, 254, 61, 17},
    {"Màu gạch giữa:", 140, 191, 75, 13},
    216,
    {"Đổ bóng", 144, 211, 73, 17},
    {"Màu bóng:", 160, 228, 50, 13},
    {"Độ dời:", 224, 228, 46, 14},
    {"Co giãn chữ:", 312, 195, 62, 13},
    62,
    "(Không có)",
    "Đây là font màn hình. Đừng dùng nó để in!",
    "Đây là font co giãn được. Có thể dùng trên màn hình lẫn máy in.",
    "Font này không xác định kiểu. Cẩn thận khi dùng nó!",
};

}  // namespace vxedit
