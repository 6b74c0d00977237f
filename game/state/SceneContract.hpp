/*
 * Gives the names shared by code and scene data one spelling, as compile-time strings grouped by
 * the kind of lookup they serve. Scene names go to a scene load, tags to tag searches and
 * compare_tag, object names to World::find, and template names to template_named. The compiler
 * cannot check them against the data, so a wrong one shows up at run time, for instance as a null
 * from World::find. They are plain char pointers: == between two of them compares addresses, so
 * compare through a std::string or string_view.
 */
#pragma once
// The names by which the game finds its content: scenes, tags, object names,
// templates, animator parameters and material properties. Scene data must
// carry each exactly as written here, spaces and case included.

namespace game {

namespace scene {
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Level1 = "Level 1";
inline constexpr const char* Level2 = "Level 2";
inline constexpr const char* Level3 = "Level 3";
inline constexpr const char* Level4 = "Level 4";
inline constexpr const char* Otum = "Otum";
inline constexpr const char* Galaxy = "Galaxy";
} // namespace scene

namespace tag {
inline constexpr const char* Player = "Player";
// EnemyBody and Enemy are two separate tags; code that asks for one does not get objects that
// carry the other.
inline constexpr const char* EnemyBody = "EnemyBody";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* Home = "Home";
inline constexpr const char* Base = "Base";
inline constexpr const char* Tarakan = "Tarakan";
inline constexpr const char* NLO = "NLO";
inline constexpr const char* Raket = "Raket";
// The same text as resource::BuletAir, but here it is a tag on an object and there the name of a
// template, so changing one does not change the other.
inline constexpr const char* BuletAir = "Bulet Air";
inline constexpr const char* EnemyBulet = "enemy bulet";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* Terrain = "Terrain";
inline constexpr const char* Cupol = "Cupol";
inline constexpr const char* Radar = "Radar";
inline constexpr const char* Target = "Target";
inline constexpr const char* Finish = "Finish";
inline constexpr const char* Corona = "Corona";
inline constexpr const char* NavPosition = "NavPosition";
inline constexpr const char* Point = "Point";
} // namespace tag

namespace name {
// The spelling is part of the name in the scene data: altering "Statr" here alone would make the
// lookup by name return null.
inline constexpr const char* StatrPosition = "Statr position";
inline constexpr const char* Portal = "Portal";
inline constexpr const char* Forsageimage = "Forsageimage";
inline constexpr const char* scoreText = "scoreText";
inline constexpr const char* enemyText = "enemyText";
inline constexpr const char* CameraAir180 = "CameraAir180";
inline constexpr const char* A380bot = "A380 bot";
inline constexpr const char* Engine = "Engine";
inline constexpr const char* Armor = "Armor";
inline constexpr const char* PulemetPricel = "PulemetPricel";
inline constexpr const char* heightInt = "height int";
inline constexpr const char* rocketsFillAmount = "rockets_fillAmount";
inline constexpr const char* ShassyBtn = "Shassy btn";
inline constexpr const char* getMoreRocket = "get more rocket";
inline constexpr const char* SarBaza = "SAR  BAZA"; // two spaces
inline constexpr const char* SarEnter = "Sar enter";
} // namespace name

namespace resource {
inline constexpr const char* BuletAir = "Bulet Air";
inline constexpr const char* Bulet = "Bulet";
inline constexpr const char* BuletRobot = "Bulet Robot";
inline constexpr const char* TurelBulet = "Turel Bulet";
inline constexpr const char* ExplosionAnim0 = "ExplosionAnim_0";
inline constexpr const char* explosionNew1 = "explosion new 1";
inline constexpr const char* Zibil = "Zibil";
inline constexpr const char* Lovushka = "Lovushka";
inline constexpr const char* Robot = "Robot";
inline constexpr const char* Nav1 = "Nav 1";
inline constexpr const char* nloPokr = "nlo pokr";
inline constexpr const char* MuzzleFlash = "Muzzle flash"; // flashes at the gun's muzzle
} // namespace resource

namespace anim {
inline constexpr const char* Shassy = "Shassy";
inline constexpr const char* Show = "Show";
// The robot's animator needs Idle, Land and Step as parameters, and Step also as the name of a
// state, so a new name must go into both places.
inline constexpr const char* Idle = "Idle";
inline constexpr const char* Land = "Land";
inline constexpr const char* Step = "Step";
} // namespace anim

namespace property {
inline constexpr const char* MainTex = "_MainTex";
inline constexpr const char* LightMap = "_LightMap";
// _Color and _color differ in the case of one letter and are two distinct names; the constants
// follow that case.
inline constexpr const char* Color = "_Color";
inline constexpr const char* color = "_color";
inline constexpr const char* EmissionColor = "_EmissionColor";
inline constexpr const char* EMISSION = "_EMISSION";
inline constexpr const char* BumpAmt = "_BumpAmt";
} // namespace property

} // namespace game
