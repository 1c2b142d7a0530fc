/*
 * Ties each remote variable's number to its text name, so that code can ask by identifier while
 * files and stores use the text. The table is the single list that both lookups scan and that the
 * loading of the defaults walks through. A new variable therefore needs an enumerator, a table
 * row, a larger array size and an entry in the defaults file; without that entry, loading logs an
 * error and the variable has no value.
 */
#pragma once
// The remote variables: identifier, number and value type. The name is also the key at the
// remote-configuration service and, after "RemoteVariable_", in the save store.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The kind chosen here decides which typed getter and setter of the save store a variable uses,
// and which JSON type its default must have.
enum class EnumVariable : int { BooleanValue = 0, DoubleValue = 1, LongValue = 2, StringValue = 3 };

// The numbers are written out, so inserting or reordering enumerators does not shift the others.
// They also appear in the error logged for an identifier without an entry.
enum class EnumRemoteVarible : int {
  open_ad_on_off = 0,
  inter_ad_on_off = 1,
  mrec_ad_on_off = 2,
  banner_ad_on_off = 3,
  native_ad_on_off = 4,
  offline_play_on_off = 5,
  // The numbering jumps to 100 here and to 1000 further down. A number says nothing certain about
  // the value's type, which comes from the defaults file.
  inter_ad_capping_time = 100,
  open_ad_capping_time = 101,
  time_pause_to_show_AOA = 102,
  level_show_rate = 103,
  time_refresh_banner = 104,
  OPEN_AD_UNIT_ID = 1000,
  OPEN_AD_UNIT_ID_IOS = 1001,
  NATIVE_AD_UNIT_ID = 1002,
  NATIVE_AD_UNIT_ID_IOS = 1003,
  MREC_AD_UNIT_ID = 1004,
  MREC_AD_UNIT_ID_IOS = 1005,
  INTER_IMAGE_AD_UNIT_ID = 1006,
  BANNER_AD_UNIT_ID_COLLAPSIBLE = 1007,
  BANNER_AD_UNIT_ID_NORMAL = 1008,
  inter_ad_on_off_user_paid = 1009,
  inter_ad_capping_time_user_organic = 1010,
  inter_ad_capping_time_user_paid = 1011,
  rating_filter_on_off = 1012,
  mrec_banner_on_off = 1013,
  time_refresh_mrec_banner = 1014,
  time_auto_close_mrec_banner = 1015,
  banner_native_on_off = 1016,
  banner_native_size = 1017,
  banner_native_refresh_time = 1018,
  banner_native_time_capping = 1019,
  BANNER_NATIVE_AD_UNIT_ID = 1020,
  inter_ad_start_show_level = 1021,
  time_show_break_ads = 1022,
};

// One table row. The name is a view that owns nothing; the rows below point it at string literals,
// which live as long as the program. The array size must match the rows: too small does not
// compile, and too large adds zeroed rows whose id 0 equals open_ad_on_off.
struct RemoteVariableName {
  EnumRemoteVarible id;
  std::string_view name;
};

// Every identifier with its name, in declaration order.
inline constexpr std::array<RemoteVariableName, 34> kRemoteVariables{{
    {EnumRemoteVarible::open_ad_on_off, "open_ad_on_off"},
    {EnumRemoteVarible::inter_ad_on_off, "inter_ad_on_off"},
    {EnumRemoteVarible::mrec_ad_on_off, "mrec_ad_on_off"},
    {EnumRemoteVarible::banner_ad_on_off, "banner_ad_on_off"},
    {EnumRemoteVarible::native_ad_on_off, "native_ad_on_off"},
    {EnumRemoteVarible::offline_play_on_off, "offline_play_on_off"},
    {EnumRemoteVarible::inter_ad_capping_time, "inter_ad_capping_time"},
    {EnumRemoteVarible::open_ad_capping_time, "open_ad_capping_time"},
    {EnumRemoteVarible::time_pause_to_show_AOA, "time_pause_to_show_AOA"},
    {EnumRemoteVarible::level_show_rate, "level_show_rate"},
    {EnumRemoteVarible::time_refresh_banner, "time_refresh_banner"},
    {EnumRemoteVarible::OPEN_AD_UNIT_ID, "OPEN_AD_UNIT_ID"},
    {EnumRemoteVarible::OPEN_AD_UNIT_ID_IOS, "OPEN_AD_UNIT_ID_IOS"},
    {EnumRemoteVarible::NATIVE_AD_UNIT_ID, "NATIVE_AD_UNIT_ID"},
    {EnumRemoteVarible::NATIVE_AD_UNIT_ID_IOS, "NATIVE_AD_UNIT_ID_IOS"},
    {EnumRemoteVarible::MREC_AD_UNIT_ID, "MREC_AD_UNIT_ID"},
    {EnumRemoteVarible::MREC_AD_UNIT_ID_IOS, "MREC_AD_UNIT_ID_IOS"},
    {EnumRemoteVarible::INTER_IMAGE_AD_UNIT_ID, "INTER_IMAGE_AD_UNIT_ID"},
    {EnumRemoteVarible::BANNER_AD_UNIT_ID_COLLAPSIBLE, "BANNER_AD_UNIT_ID_COLLAPSIBLE"},
    {EnumRemoteVarible::BANNER_AD_UNIT_ID_NORMAL, "BANNER_AD_UNIT_ID_NORMAL"},
    {EnumRemoteVarible::inter_ad_on_off_user_paid, "inter_ad_on_off_user_paid"},
    {EnumRemoteVarible::inter_ad_capping_time_user_organic, "inter_ad_capping_time_user_organic"},
    {EnumRemoteVarible::inter_ad_capping_time_user_paid, "inter_ad_capping_time_user_paid"},
    {EnumRemoteVarible::rating_filter_on_off, "rating_filter_on_off"},
    {EnumRemoteVarible::mrec_banner_on_off, "mrec_banner_on_off"},
    {EnumRemoteVarible::time_refresh_mrec_banner, "time_refresh_mrec_banner"},
    {EnumRemoteVarible::time_auto_close_mrec_banner, "time_auto_close_mrec_banner"},
    {EnumRemoteVarible::banner_native_on_off, "banner_native_on_off"},
    {EnumRemoteVarible::banner_native_size, "banner_native_size"},
    {EnumRemoteVarible::banner_native_refresh_time, "banner_native_refresh_time"},
    {EnumRemoteVarible::banner_native_time_capping, "banner_native_time_capping"},
    {EnumRemoteVarible::BANNER_NATIVE_AD_UNIT_ID, "BANNER_NATIVE_AD_UNIT_ID"},
    {EnumRemoteVarible::inter_ad_start_show_level, "inter_ad_start_show_level"},
    {EnumRemoteVarible::time_show_break_ads, "time_show_break_ads"},
}};

// Linear scan of the table; an identifier without a row gives an empty view.
std::string_view NameOf(EnumRemoteVarible id);
// The match is exact and case-sensitive, which matters because the table mixes upper-case and
// lower-case names. An unknown name gives nullopt.
std::optional<EnumRemoteVarible> RemoteVariableByName(std::string_view name);

}  // namespace game
