/*
 * Gives types a fixed text name at compile time. The primary template takes the name a type
 * declares for itself, while the specialisations supply it for types that cannot declare one, such
 * as the built-in numbers and std::string. Because the names end up in save texts, changing one
 * also changes the stored format.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The full type name under which a value type is stored in save texts and shown in messages
/// ("System.Int32", "QueloHospitalMobile.Hospital.Slots.Slot"). Records declare
///   static constexpr std::string_view FullTypeName = "...";
/// and the built-in kinds are specialised below.
template <class T>
struct TypeName {
    // Reading this for a type that neither declares FullTypeName nor has a specialisation does not
    // compile.
    static constexpr std::string_view FullName = T::FullTypeName;
};

template <class T>
concept HasTypeName = requires {
    { TypeName<T>::FullName } -> std::convertible_to<std::string_view>;
};

template <>
struct TypeName<bool> {
    static constexpr std::string_view FullName = "System.Boolean";
};
// char is a distinct type from both signed char and unsigned char, so this does not clash with the
// two 8-bit integers below.
template <>
struct TypeName<char> {
    static constexpr std::string_view FullName = "System.Char";
};
template <>
struct TypeName<std::int8_t> {
    static constexpr std::string_view FullName = "System.SByte";
};
template <>
struct TypeName<std::uint8_t> {
    static constexpr std::string_view FullName = "System.Byte";
};
template <>
struct TypeName<std::int16_t> {
    static constexpr std::string_view FullName = "System.Int16";
};
template <>
struct TypeName<std::uint16_t> {
    static constexpr std::string_view FullName = "System.UInt16";
};
template <>
struct TypeName<std::int32_t> {
    static constexpr std::string_view FullName = "System.Int32";
};
template <>
struct TypeName<std::uint32_t> {
    static constexpr std::string_view FullName = "System.UInt32";
};
// std::int64_t is long on some platforms and long long on others; whichever it is not remains a
// separate type without a specialisation here.
template <>
struct TypeName<std::int64_t> {
    static constexpr std::string_view FullName = "System.Int64";
};
template <>
struct TypeName<std::uint64_t> {
    static constexpr std::string_view FullName = "System.UInt64";
};
template <>
struct TypeName<float> {
    static constexpr std::string_view FullName = "System.Single";
};
template <>
struct TypeName<double> {
    static constexpr std::string_view FullName = "System.Double";
};
// Matches std::string alone; std::string_view and character pointers are different types and do
// not use this name.
template <>
struct TypeName<std::string> {
    static constexpr std::string_view FullName = "System.String";
};
