/*
 * Gives the math types their JSON member lists by specialising JsonDescribe, which makes them
 * satisfy JsonRecord, so they can be fields of other records or elements of lists. The order of
 * the Field calls is the order of the members in the text.
 */
#pragma once

#include "engine/json/JsonFields.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// Math values are objects of their components: {"x":1.0,"y":2.0,"z":0.0}, colours {"r":..,"a":..}.

template <>
struct JsonDescribe<Vector2> {
    static void Describe(JsonFields<Vector2>& f) {
        f.Field("x", &Vector2::x).Field("y", &Vector2::y);
    }
};
template <>
struct JsonDescribe<Vector3> {
    static void Describe(JsonFields<Vector3>& f) {
        f.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    }
};
template <>
struct JsonDescribe<Vector4> {
    static void Describe(JsonFields<Vector4>& f) {
        f.Field("x", &Vector4::x)
            .Field("y", &Vector4::y)
            .Field("z", &Vector4::z)
            .Field("w", &Vector4::w);
    }
};
template <>
struct JsonDescribe<Quaternion> {
    // Components are read one by one: a missing or null one keeps the value the quaternion already
    // had, and nothing normalises the result afterwards.
    static void Describe(JsonFields<Quaternion>& f) {
        f.Field("x", &Quaternion::x)
            .Field("y", &Quaternion::y)
            .Field("z", &Quaternion::z)
            .Field("w", &Quaternion::w);
    }
};
template <>
struct JsonDescribe<Color> {
    static void Describe(JsonFields<Color>& f) {
        f.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    }
};

}  // namespace Engine
