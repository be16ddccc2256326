/*
 * Keeps a Bullet world in step with the collider and rigid body components and answers ray and
 * overlap queries from it. Each collider owns its Bullet shape and object; ColliderShapes builds
 * them, puts them in and out of the world and copies the object's transform to them whenever its
 * version has changed. Physics::Step() pushes transforms in, runs fixed steps, writes free bodies
 * back to their transforms and then compares touching pairs with the last ones to report contacts.
 * Queries bring the colliders up to date first, so they see changes made since the last step.
 */
#include "engine/physics/physics.h"

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/triangle_grid.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace eng {
namespace {

constexpr glm::vec3 kDefaultGravity{0, -9.81f, 0};
/// Most fixed steps run in one frame; the rest of the time is dropped.
constexpr int kMaxStepsPerFrame = 8;
/// Lightest free body, so inertia never divides by zero.
constexpr float kMinMass = 1e-3f;
/// Smallest scale a shape is given, so it never collapses to nothing.
constexpr float kMinScale = 1e-4f;
// Every bit set: as an object's mask it accepts all rays and probes, and as a query's group it is
// accepted by all objects, which leaves the query's own mask to pick the layers.
constexpr int kAllGroups = -1;
/// Contact records and pair algorithms kept ready in pools, which are resident
/// in full from the start; past them they come from the heap one at a time.
/// The library's own 4,096 of each took 4.4 MiB; the largest level laid four
/// times over with 32 trains holds at most 300 contact records.
constexpr int kContactPool = 1024;
constexpr int kAlgorithmPool = 1024;

// Bullet reads the pool sizes when the configuration is constructed, so they have to be ready
// before Impl builds its first member.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
  return info;
}

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's quaternion constructor takes w last and glm's takes it first, hence the different
// orders here and in FromBt().
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A layer outside 0 to 31 shares the nearest end, so layer 40 counts as 31.
int GroupOf(const Object& o) { return static_cast<int>(LayerBit(std::clamp(o.Layer(), 0, 31))); }

// Null for an object that MakeObject() did not set up, such as the probe in OverlapSphere().
Collider* OwnerOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

/// True when a meets only free bodies and b is none: a still collider or a
/// kinematic body (a body's kind is settled before it enters the world, and
/// one that changes kind is taken out and put back, so pairs are made anew).
bool KeptApart(const btCollisionObject* a, const btCollisionObject* b) {
  const Collider* owner = OwnerOf(a);
  return owner && owner->FreeBodiesOnly() && b->isStaticOrKinematicObject();
}

// Pairs are only kept where at least one side is a body: still colliders
// never touch each other. A collider that meets free bodies only pairs with
// nothing else.
struct BodyPairFilter : btOverlapFilterCallback {
  // Setting this callback replaces Bullet's own test of group against mask, so layers have no say
  // in which objects touch; they matter to queries only.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
    if (oa->getInternalType() != btCollisionObject::CO_RIGID_BODY &&
        ob->getInternalType() != btCollisionObject::CO_RIGID_BODY)
      return false;
    return !KeptApart(oa, ob) && !KeptApart(ob, oa);
  }
};

/// Room around a shape's box for rounding, per unit of its size and place.
constexpr btScalar kBoxSlack = 1e-4f;

/// False when the segment's box misses the shape's box (lo, hi): then no ray
/// along the segment can hit the shape, and the exact test need not run.
bool SegmentMayMeet(const btVector3& lo, const btVector3& hi, const btVector3& from, const btVector3& to) {
  btVector3 segLo = from, segHi = from;
  segLo.setMin(to);
  segHi.setMax(to);
  for (int k = 0; k < 3; ++k) {
    // The room grows with the numbers involved, as float rounding does. For a box from -1 to 1 and
    // a segment from 0 to 1000 it is 0.0001 * 1003, about 0.1.
    const btScalar pad = kBoxSlack * (1 + std::abs(lo[k]) + std::abs(hi[k]) + std::abs(segLo[k]) + std::abs(segHi[k]));
    if (segLo[k] > hi[k] + pad || segHi[k] < lo[k] - pad) return false;
  }
  return true;
}

/// False when no vertical segment (from and to of the same x and z) standing
/// anywhere in the column x in [minX, maxX], z in [minZ, maxZ] can pass
/// SegmentMayMeet against the box (lo, hi). Each such segment's x and z lie
/// in the column and their size is at most the column's, so its room for
/// rounding is at most the one taken here: whatever this rules out,
/// SegmentMayMeet rules out for every one of them.
bool ColumnMayMeet(const btVector3& lo, const btVector3& hi, btScalar minX, btScalar maxX, btScalar minZ,
                   btScalar maxZ) {
  const btScalar colLo[2] = {minX, minZ}, colHi[2] = {maxX, maxZ};
  for (int j = 0; j < 2; ++j) {
    const int k = j * 2;  // x, then z
    const btScalar most = std::max(std::abs(colLo[j]), std::abs(colHi[j]));
    // A vertical segment has the same x at both ends, so its two terms in SegmentMayMeet() add up
    // to at most twice the larger column edge: 6 for a column from -3 to 2.
    const btScalar pad = kBoxSlack * (1 + std::abs(lo[k]) + std::abs(hi[k]) + 2 * most);
    if (colLo[j] > hi[k] + pad || colHi[j] < lo[k] - pad) return false;
  }
  return true;
}

}  // namespace

/// Bullet state behind one collider.
struct ColliderBody {
  // Bullet keeps plain pointers between these and owns none of them: the object points at the
  // compound, the compound at the shape, and a mesh shape at the triangles. Replacing one means
  // renewing what points at it.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;
  // Bullet's boxes and spheres sit around their own origin; the compound's single child transform
  // is what moves the shape to the collider's centre.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  // True exactly while the collider is listed in Impl::colliders; Add() and Remove() change both
  // together.
  bool inWorld = false;
  bool shapeDirty = true;
  // The transform version last copied to or from Bullet. MakeObject() resets it so that a new
  // object gets placed.
  std::uint64_t syncedVersion = 0;
  /// The shape's world box, kept until the shape or its place changes.
  btVector3 boxMin{0, 0, 0}, boxMax{0, 0, 0};
  // Set wherever the object is made or moved (MakeObject(), Sync(), WriteBack()) and cleared where
  // the box is worked out again.
  bool boxStale = true;
  /// Counts the shapes and collision objects built for this collider.
  std::uint64_t builds = 0;
  int group = 0;
  // The scale last given to the compound, so that Sync() rescales only on a real change.
  glm::vec3 scale{1.0f};
  /// A mesh's world triangles for vertical rays, and the shape build and
  /// transform version they were laid out for.
  std::unique_ptr<TriangleGrid> grid;
  std::uint64_t gridBuilds = 0, gridVersion = 0;
};

struct Physics::Impl {
  // The world is built from pointers to the four members above it, so it must stay declared after
  // them: it is then constructed last and destroyed before them.
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  BodyPairFilter filter;
  // Plain pointers in the order of registration. Remove() takes a collider out, at the latest from
  // its destructor.
  std::vector<Collider*> colliders;
  struct Pair {
    Ref<Object> a, b;
  };
  // Object pairs found touching by the last DetectContacts(), keyed by both ids with the smaller
  // first.
  std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> touching;

  Impl() { world.getPairCache()->setOverlapFilterCallback(&filter); }
};

// --- shapes and registration ---------------------------------------------------

struct ColliderShapes {
  static std::unique_ptr<btCollisionShape> Build(Collider& c, ColliderBody& body, glm::vec3& centre);
  static void Prepare(Collider& c);
  static void MakeObject(Collider& c, Rigidbody* rb);
  static void Add(Collider& c);
  static void Remove(Collider& c);
  static void Sync(Collider& c);
  static void ApplyBodySettings(Collider& c, Rigidbody& rb);
  static void Resettle(Collider& c, Rigidbody& rb);
  /// The mesh's grid for vertical rays, laid out anew when the shape or its place changed.
  static const TriangleGrid& Grid(MeshCollider& c);
};

// Bullet sorts bodies into still and moving ones when they are added, so a
// body whose mass or kinematic flag changes is taken out and put back.
void ColliderShapes::Resettle(Collider& c, Rigidbody& rb) {
  // Add() calls Prepare(), which may come back here. By then the collider is out of the world, so
  // the inner call only applies the settings and the recursion ends.
  bool wasInWorld = c.Body().inWorld;
  if (wasInWorld) Remove(c);
  ApplyBodySettings(c, rb);
  if (wasInWorld) Add(c);
}

std::unique_ptr<btCollisionShape> ColliderShapes::Build(Collider& c, ColliderBody& body, glm::vec3& centre) {
  centre = glm::vec3(0.0f);
  if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    centre = box->Centre();
    // Bullet wants half extents, while Size() is the full box. A size of (2, -4, 0) gives halves
    // of 1, 2 and 0.0001.
    return std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(box->Size()) * 0.5f, glm::vec3(kMinScale))));
  }
  if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
    centre = sphere->Centre();
    return std::make_unique<btSphereShape>(std::max(sphere->Radius(), kMinScale));
  }
  const MeshData* mesh = nullptr;
  if (auto* mc = dynamic_cast<MeshCollider*>(&c)) mesh = &mc->Mesh();
  // The mesh shape reads these triangles in place instead of copying them, so they are kept in the
  // body as long as the shape.
  body.triangles = std::make_unique<btTriangleMesh>();
  if (mesh) {
    // One or two left-over indices are ignored: seven indices make two triangles. An index past
    // the positions throws from at().
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      auto at = [&](std::size_t k) { return ToBt(mesh->positions.at(mesh->indices[i + k])); };
      body.triangles->addTriangle(at(0), at(1), at(2));
    }
  }
  // A mesh without triangles still gets a valid shape, one that no ray meets; RayMeets() tells it
  // apart by its type.
  if (body.triangles->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
  return std::make_unique<btBvhTriangleMeshShape>(body.triangles.get(), true);
}

// Brings the Bullet side in line with the components. If the shape is current and the object is of
// the right kind, only the body settings are applied again; otherwise the object is made anew,
// after the shape if that is out of date.
void ColliderShapes::Prepare(Collider& c) {
  ColliderBody& body = c.Body();
  auto* rb = c.GetObject().Get<Rigidbody>();
  // A disabled rigid body counts as none, and a mesh collider gets a still object whatever body
  // stands beside it.
  if (rb && (!rb->Enabled() || dynamic_cast<MeshCollider*>(&c))) rb = nullptr;
  bool wantBody = rb != nullptr;
  bool haveBody = body.object && body.object->getInternalType() == btCollisionObject::CO_RIGID_BODY;
  if (!body.shapeDirty && body.object && wantBody == haveBody) {
    if (rb) Resettle(c, *rb);
    return;
  }
  bool wasInWorld = body.inWorld;
  // The world holds plain pointers to the object, so it must let go before the shape and object
  // are replaced.
  if (wasInWorld) Remove(c);
  if (body.shapeDirty) {
    glm::vec3 centre;
    body.shape = Build(c, body, centre);
    body.compound = std::make_unique<btCompoundShape>();
    body.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(centre)), body.shape.get());
    // A new compound starts at scale 1. Recording that makes Sync() apply the object's real scale
    // if it differs.
    body.scale = glm::vec3(1.0f);
    body.shapeDirty = false;
  }
  // A new object is needed even when only the shape changed, because the old one was set up with
  // the compound just replaced.
  MakeObject(c, rb);
  if (wasInWorld) Add(c);
}

void ColliderShapes::MakeObject(Collider& c, Rigidbody* rb) {
  ColliderBody& body = c.Body();
  btVector3 velocity(0, 0, 0), spin(0, 0, 0);
  // A free body keeps its motion when its shape is rebuilt: the speeds are read from the old
  // object before it goes. A still object has none, so a body made in its place starts at rest.
  if (auto* old = body.object ? btRigidBody::upcast(body.object.get()) : nullptr)
    velocity = old->getLinearVelocity(), spin = old->getAngularVelocity();
  if (rb) {
    // The mass of 1 is only a start value; ApplyBodySettings() sets the real mass and inertia
    // below. There is no motion state, so Sync() and WriteBack() carry the transforms instead.
    auto made =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, body.compound.get()));
    made->setLinearVelocity(velocity);
    made->setAngularVelocity(spin);
    body.object = std::move(made);
  } else {
    body.object = std::make_unique<btCollisionObject>();
    body.object->setCollisionShape(body.compound.get());
  }
  body.object->setUserPointer(&c);
  // Bullet would put a resting body to sleep, and a sleeping body does not respond to forces until
  // it is woken.
  body.object->setActivationState(DISABLE_DEACTIVATION);
  // The new count shows in ShapeVersion() and makes Grid() lay out its triangles again.
  ++body.builds;
  body.syncedVersion = 0;
  body.boxStale = true;
  // Needs the object set and shapeDirty cleared, or Sync() would call Prepare() again. It also has
  // to run before ApplyBodySettings(), whose inertia depends on the scale set here.
  Sync(c);
  // The trigger flag lives on the Bullet object, so a new object has to be given it again.
  c.SetTrigger(c.IsTrigger());
  if (rb) ApplyBodySettings(c, *rb);
}

// Copies mass, kind and gravity from the component to the Bullet body. It does nothing when the
// collider has a still object.
void ColliderShapes::ApplyBodySettings(Collider& c, Rigidbody& rb) {
  auto* body = c.Body().object ? btRigidBody::upcast(c.Body().object.get()) : nullptr;
  if (!body) return;
  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  // Stops Bullet from putting the world's gravity on the body, so that only the value set at the
  // end of this method counts and UseGravity() can differ from body to body.
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (rb.IsKinematic()) {
    // Bullet treats mass 0 as immovable: contacts and forces cannot push a kinematic body, and any
    // speed left from its time as a free body is wiped.
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    c.Body().compound->calculateLocalInertia(rb.Mass(), inertia);
    body->setMassProps(rb.Mass(), inertia);
  }
  body->updateInertiaTensor();
  // Gravity is an acceleration, so a body's mass does not change how fast it falls. The value is
  // copied into the body, which is why Physics::SetGravity() has to visit the bodies again.
  glm::vec3 g = rb.UseGravity() && !rb.IsKinematic() ? Physics::Get().Gravity() : glm::vec3(0.0f);
  body->setGravity(ToBt(g));
}

void ColliderShapes::Add(Collider& c) {
  ColliderBody& body = c.Body();
  if (body.inWorld) return;
  // Makes sure the object exists and has its final kind and mass, since Bullet sorts bodies by
  // these as they are added.
  Prepare(c);
  auto& impl = Physics::Get().GetImpl();
  body.group = GroupOf(c.GetObject());
  if (auto* rb = btRigidBody::upcast(body.object.get())) {
    // The body's own gravity is carried across the call, whatever adding it to the world does to
    // it.
    btVector3 gravity = rb->getGravity();
    impl.world.addRigidBody(rb, body.group, kAllGroups);
    rb->setGravity(gravity);
  } else {
    impl.world.addCollisionObject(body.object.get(), body.group, kAllGroups);
  }
  body.inWorld = true;
  impl.colliders.push_back(&c);
}

void ColliderShapes::Remove(Collider& c) {
  ColliderBody& body = c.Body();
  if (!body.inWorld) return;
  auto& impl = Physics::Get().GetImpl();
  if (auto* rb = btRigidBody::upcast(body.object.get()))
    impl.world.removeRigidBody(rb);
  else
    impl.world.removeCollisionObject(body.object.get());
  body.inWorld = false;
  // This changes the list, so a loop whose body may lead here has to walk a copy, as SyncAll()
  // does.
  std::erase(impl.colliders, &c);
}

// Copies the object's transform to Bullet if its version has moved on since the last copy;
// otherwise it costs little more than a layer check.
void ColliderShapes::Sync(Collider& c) {
  ColliderBody& body = c.Body();
  if (body.shapeDirty || !body.object) Prepare(c);
  Transform& t = c.GetTransform();
  int group = GroupOf(c.GetObject());
  // A new layer is written straight into the broadphase entry. That is enough without adding the
  // object again, because contact pairs do not depend on layers.
  if (body.inWorld && group != body.group && body.object->getBroadphaseHandle()) {
    body.group = group;
    body.object->getBroadphaseHandle()->m_collisionFilterGroup = group;
  }
  if (t.Version() == body.syncedVersion) return;
  body.syncedVersion = t.Version();
  body.boxStale = true;
  // Bullet gets positive scales only, so a mirrored object collides as if it were not mirrored: a
  // scale of (-2, 0, 1) becomes (2, 0.0001, 1).
  glm::vec3 scale = glm::max(glm::abs(t.LossyScale()), glm::vec3(kMinScale));
  if (scale != body.scale) {
    body.scale = scale;
    body.compound->setLocalScaling(ToBt(scale));
  }
  btTransform placed(ToBt(glm::normalize(t.Rotation())), ToBt(t.Position()));
  body.object->setWorldTransform(placed);
  // Bullet works out a kinematic body's velocity from the gap between its two transforms. Setting
  // both leaves no gap, so a move by hand gives the body no speed.
  body.object->setInterpolationWorldTransform(placed);
  // Queries search the broadphase boxes, so the new box must be there at once and not only after
  // the next step.
  if (body.inWorld) Physics::Get().GetImpl().world.updateSingleAabb(body.object.get());
}

// --- collider components ------------------------------------------------------------

Collider::Collider() : body_(std::make_unique<ColliderBody>()) {}

Collider::~Collider() {
  // Without this the world and Impl::colliders would keep pointers to a destroyed collider.
  if (body_->inWorld) ColliderShapes::Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  trigger_ = trigger;
  // Before the object exists the choice is only stored; MakeObject() calls this method again to
  // apply it.
  if (!body_->object) return;
  int flags = body_->object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->object->setCollisionFlags(flags | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
}

bool Collider::InWorld() const { return body_->inWorld; }

std::uint64_t Collider::ShapeVersion() const { return body_->shapeDirty || !body_->object ? 0 : body_->builds; }

void Collider::SetFreeBodiesOnly(bool on) {
  if (on == freeBodiesOnly_) return;
  freeBodiesOnly_ = on;
  // Its pairs are chosen as it enters the world: it enters again.
  if (body_->inWorld) {
    ColliderShapes::Remove(*this);
    ColliderShapes::Add(*this);
  }
}

void Collider::OnEnabled() { ColliderShapes::Add(*this); }

void Collider::OnDisabled() { ColliderShapes::Remove(*this); }

void Collider::ShapeChanged() {
  body_->shapeDirty = true;
  // In the world the shape is rebuilt at once, so setting size and then centre builds twice.
  // Outside it the work waits for Add() or a query, and several changes cost one build.
  if (body_->inWorld) ColliderShapes::Prepare(*this);
}

void Collider::BringUpToDate() {
  if (!body_->object) ColliderShapes::Prepare(*this);
  ColliderShapes::Sync(*this);
  // The box comes last because it depends on both the shape and the place that Sync() has just
  // settled.
  if (body_->boxStale) {
    body_->compound->getAabb(body_->object->getWorldTransform(), body_->boxMin, body_->boxMax);
    body_->boxStale = false;
  }
}

bool Collider::ColumnMayMeet(float minX, float maxX, float minZ, float maxZ) {
  BringUpToDate();
  // The qualifier is needed: inside the class the plain name means this method, not the free
  // function.
  return eng::ColumnMayMeet(body_->boxMin, body_->boxMax, minX, maxX, minZ, maxZ);
}

const TriangleGrid& ColliderShapes::Grid(MeshCollider& c) {
  ColliderBody& body = c.Body();
  // The caller must have run BringUpToDate() first, since the object's placement is read from
  // Bullet. The layout is reused until the object is made anew or its transform version changes.
  if (body.grid && body.gridBuilds == body.builds && body.gridVersion == body.syncedVersion) return *body.grid;
  if (!body.grid) body.grid = std::make_unique<TriangleGrid>();
  // The corners where the exact test sees them: the shape scaled, placed in
  // the compound, and the compound placed in the world.
  const btTransform placed = body.object->getWorldTransform() * body.compound->getChildTransform(0);
  // Scaling the compound passes the scale on to its child, so the object's scale is read from the
  // shape here.
  const btVector3 scaling = body.shape->getLocalScaling();
  const btMatrix3x3& basis = placed.getBasis();
  const MeshData& mesh = c.Mesh();
  std::vector<glm::dvec3> corners;
  corners.reserve(mesh.indices.size());
  // Same bounds and order as in Build(), so the grid holds the very triangles the exact test has,
  // three corners in a row for each.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      const glm::vec3 v = mesh.positions.at(mesh.indices[i + k]);
      const glm::dvec3 s(double(v.x) * scaling.x(), double(v.y) * scaling.y(), double(v.z) * scaling.z());
      glm::dvec3 w;
      for (int r = 0; r < 3; ++r)
        w[r] = double(basis[r].x()) * s.x + double(basis[r].y()) * s.y + double(basis[r].z()) * s.z +
               double(placed.getOrigin()[r]);
      corners.push_back(w);
    }
  }
  body.grid->Build(corners);
  body.gridBuilds = body.builds;
  body.gridVersion = body.syncedVersion;
  return *body.grid;
}

bool Collider::RayMeets(const Ray& ray, float maxDistance) {
  // As Raycast, up to the exact test.
  BringUpToDate();
  // Only a mesh with triangles has this shape.
  if (body_->shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    // Boxes, spheres and empty shapes have no grid and take the normal route; the hit details are
    // thrown away.
    RayHit hit;
    return Raycast(ray, hit, maxDistance);
  }
  glm::vec3 dir = SafeNormalize(ray.direction);
  // Written as a negation so that a distance that is not a number is refused along with zero and
  // negative ones.
  if (dir == glm::vec3(0.0f) || !(maxDistance > 0)) return false;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
  if (!SegmentMayMeet(body_->boxMin, body_->boxMax, from, to)) return false;
  if (dir.x == 0 && dir.z == 0) {
    // The cast is sound because Build() gives the triangle mesh shape to a MeshCollider only.
    const TriangleGrid& grid = ColliderShapes::Grid(static_cast<MeshCollider&>(*this));
    switch (grid.VerticalRay(from.x(), from.z(), from.y(), to.y())) {
      case TriangleGrid::Answer::Hit:
        return true;
      case TriangleGrid::Answer::Miss:
        return false;
      // Too close to an edge or corner for the grid to decide, so the exact test below does.
      case TriangleGrid::Answer::Unsure:
        break;
    }
  }
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(a, b, body_->object.get(), body_->compound.get(), body_->object->getWorldTransform(),
                                  cb);
  return cb.hasHit();
}

bool Collider::Raycast(const Ray& ray, RayHit& hit, float maxDistance) {
  if (!body_->object) ColliderShapes::Prepare(*this);
  ColliderShapes::Sync(*this);
  glm::vec3 dir = SafeNormalize(ray.direction);
  if (dir == glm::vec3(0.0f) || !(maxDistance > 0)) return false;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
  if (body_->boxStale) {
    body_->compound->getAabb(body_->object->getWorldTransform(), body_->boxMin, body_->boxMax);
    body_->boxStale = false;
  }
  if (!SegmentMayMeet(body_->boxMin, body_->boxMax, from, to)) return false;
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(a, b, body_->object.get(), body_->compound.get(), body_->object->getWorldTransform(),
                                  cb);
  if (!cb.hasHit()) return false;
  // The fraction runs along a segment of length maxDistance with a unit direction, so it turns
  // into world units: 0.25 of 40 is 10.
  hit = {FromBt(cb.m_hitPointWorld), SafeNormalize(FromBt(cb.m_hitNormalWorld)), cb.m_closestHitFraction * maxDistance,
         Ref<Collider>(this), Ref<Object>(GetObject())};
  return true;
}

void BoxCollider::SetSize(glm::vec3 size) {
  // Stored as given, so Size() returns what was set; Build() deals with negative and zero extents.
  size_ = size;
  ShapeChanged();
}

void BoxCollider::SetCentre(glm::vec3 centre) {
  centre_ = centre;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::SetCentre(glm::vec3 centre) {
  centre_ = centre;
  ShapeChanged();
}

void MeshCollider::SetMesh(MeshData mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

// --- rigid bodies -------------------------------------------------------------------

Collider* Rigidbody::GetCollider() const { return GetObject().Get<Collider>(); }

// Passes a changed setting on to Bullet. Out of the world nothing is done, because Add() prepares
// the collider with the current settings anyway.
void Rigidbody::Reattach() const {
  if (Collider* c = GetCollider(); c && c->InWorld()) ColliderShapes::Prepare(*c);
}

void Rigidbody::SetMass(float mass) {
  // A mass of 0 or below becomes 0.001, which also keeps a free body from having the zero mass
  // that Bullet takes as immovable.
  mass_ = std::max(mass, kMinMass);
  Reattach();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  Physics::Get().ClearAccumulator();
  Reattach();
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Reattach();
}

namespace {
// Null when there is no collider, when its object is not built yet, or when it is a still object.
// The getters below then report zero and the setters do nothing.
btRigidBody* BulletBody(Collider* c) {
  return c && c->Body().object ? btRigidBody::upcast(c->Body().object.get()) : nullptr;
}
}  // namespace

glm::vec3 Rigidbody::Velocity() const {
  auto* b = BulletBody(GetCollider());
  return b ? FromBt(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 v) {
  if (auto* b = BulletBody(GetCollider()); b && !kinematic_) b->setLinearVelocity(ToBt(v));
}

glm::vec3 Rigidbody::AngularVelocity() const {
  auto* b = BulletBody(GetCollider());
  return b ? FromBt(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  if (auto* b = BulletBody(GetCollider()); b && !kinematic_) b->setAngularVelocity(ToBt(w));
}

void Rigidbody::AddForce(glm::vec3 force) {
  // Bullet clears forces at the end of a simulation step, so this acts during one fixed step only;
  // a lasting push has to be added again.
  if (auto* b = BulletBody(GetCollider()); b && !kinematic_) b->applyCentralForce(ToBt(force));
}

void Rigidbody::AddTorque(glm::vec3 torque) {
  if (auto* b = BulletBody(GetCollider()); b && !kinematic_) b->applyTorque(ToBt(torque));
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 centre, float radius, float upwards) {
  glm::vec3 at = GetTransform().Position();
  float distance = glm::distance(at, centre);
  if (!(radius > 0) || distance > radius) return;
  // Only the direction is taken from this lowered point, which tilts the push upwards; the
  // distance above is measured from the true centre.
  glm::vec3 from = centre - glm::vec3(0, upwards, 0);
  glm::vec3 dir = SafeNormalize(at - from);
  if (dir == glm::vec3(0.0f)) dir = {0, 1, 0};
  // Falls off evenly to nothing at the radius: force 100 with radius 10 at distance 4 gives 60.
  AddForce(dir * force * (1 - distance / radius));
}

void Rigidbody::MovePosition(glm::vec3 position) {
  GetTransform().SetPosition(position);
  // Pushes the new place to Bullet straight away instead of waiting for the next step or query.
  if (Collider* c = GetCollider(); c && c->InWorld()) ColliderShapes::Sync(*c);
}

// Prepare() reads whether the rigid body is enabled, so these two hooks swap the collider's object
// between a body and a still one.
void Rigidbody::OnEnabled() { Reattach(); }
void Rigidbody::OnDisabled() { Reattach(); }

// --- the world ----------------------------------------------------------------------

bool RayPlane(const Ray& ray, glm::vec3 planePoint, glm::vec3 planeNormal, float& distance) {
  float along = glm::dot(ray.direction, planeNormal);
  distance = 0;
  // A ray parallel to the plane never meets it, and distance is then left at 0.
  if (along == 0 || !std::isfinite(along)) return false;
  // Counted in lengths of the direction, and negative when the plane lies behind the origin. From
  // height 10 along (0, -2, 0) to a plane at height 0 it is -10 / -2 = 5.
  distance = glm::dot(planePoint - ray.origin, planeNormal) / along;
  return true;
}

Physics& Physics::Get() {
  static Physics physics;
  return physics;
}

Physics::Physics() : impl_(std::make_unique<Impl>()) { impl_->world.setGravity(ToBt(kDefaultGravity)); }
Physics::~Physics() = default;

glm::vec3 Physics::Gravity() const { return FromBt(impl_->world.getGravity()); }

void Physics::SetGravity(glm::vec3 g) {
  impl_->world.setGravity(ToBt(g));
  // Each body carries its own copy of gravity, which Prepare() renews. The loop walks a copy of
  // the list because bodies leave the world and come back on the way.
  for (Collider* c : std::vector<Collider*>(impl_->colliders)) ColliderShapes::Prepare(*c);
}

void Physics::SyncAll() {
  // Walks a copy, since Sync() may rebuild a collider and so take it off the list and put it back
  // at the end.
  for (Collider* c : std::vector<Collider*>(impl_->colliders)) ColliderShapes::Sync(*c);
}

namespace {

void WriteBack(const std::vector<Collider*>& colliders) {
  for (Collider* c : colliders) {
    auto* b = btRigidBody::upcast(c->Body().object.get());
    // Still and kinematic objects are led by their transforms, so nothing flows back from them.
    if (!b || b->isStaticOrKinematicObject()) continue;
    const btTransform& t = b->getWorldTransform();
    c->GetTransform().SetPosition(FromBt(t.getOrigin()));
    c->GetTransform().SetRotation(FromBt(t.getRotation()));
    // Marks the version just made as already known to Bullet; without this the next Sync() would
    // copy the same place back again.
    c->Body().syncedVersion = c->GetTransform().Version();
    c->Body().boxStale = true;
  }
}

}  // namespace

void Physics::Step() {
  // Changes made by hand since the last call must reach Bullet before the bodies move.
  SyncAll();
  float step = Clock::Get().FixedDeltaTime();
  accumulator_ += Clock::Get().DeltaTime();
  int steps = 0;
  // With a step of 0.02, a frame of 0.05 runs two steps and keeps 0.01 for the next frame.
  while (step > 0 && accumulator_ >= step && steps < kMaxStepsPerFrame) {
    // Zero substeps makes Bullet advance once by exactly the given time and keep no time account
    // of its own.
    impl_->world.stepSimulation(step, 0, step);
    WriteBack(impl_->colliders);
    accumulator_ -= step;
    ++steps;
  }
  // Keeps a slow frame from piling up work. After one second at a step of 0.02, eight steps use
  // 0.16 and the remaining 0.84 is cut to 0.02. A step of zero or less empties the account.
  if (steps == kMaxStepsPerFrame || step <= 0) accumulator_ = std::min(accumulator_, std::max(step, 0.0f));
  // Runs once after all the steps, so a touch that begins and ends between two steps of one call
  // goes unreported.
  DetectContacts();
}

void Physics::DetectContacts() {
  // The steps worked out their contacts before the last movement, and there may have been no step
  // at all, so contacts are found afresh for the current places.
  impl_->world.performDiscreteCollisionDetection();
  std::map<std::pair<std::uint64_t, std::uint64_t>, Impl::Pair> now;
  // Index in the upper half, generation in the lower, so a reused index with a new generation
  // makes a different key.
  auto key = [](const Object& o) { return (std::uint64_t(o.Id().index) << 32) | o.Id().generation; };
  btDispatcher* d = impl_->world.getDispatcher();
  for (int i = 0; i < d->getNumManifolds(); ++i) {
    btPersistentManifold* m = d->getManifoldByIndexInternal(i);
    bool touching = false;
    // Bullet also keeps points that are merely close; only a distance of zero or less counts as
    // touching.
    for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= 0;
    if (!touching) continue;
    Object& a = OwnerOf(m->getBody0())->GetObject();
    Object& b = OwnerOf(m->getBody1())->GetObject();
    if (&a == &b) continue;
    const std::uint64_t ka = key(a);
    const std::uint64_t kb = key(b);
    // With the smaller key first, a pair seen as (7, 3) or (3, 7) is one entry, and several
    // manifolds between the same objects merge into it.
    now[{std::min(ka, kb), std::max(ka, kb)}] = {Ref<Object>(a), Ref<Object>(b)};
  }
  // Nothing a contact handler does writes the touching pairs: they are moved, not copied.
  const auto before = std::exchange(impl_->touching, std::move(now));
  const auto& after = impl_->touching;
  // Begun contacts are reported before ended ones. The references are tested each time because a
  // handler may destroy objects of later pairs; a pair that has lost an object gets no end report.
  for (const auto& [k, pair] : after)
    if (!before.contains(k) && pair.a && pair.b) pair.a->GetWorld().DispatchContact(*pair.a, *pair.b, true);
  for (const auto& [k, pair] : before)
    if (!after.contains(k) && pair.a && pair.b) pair.a->GetWorld().DispatchContact(*pair.a, *pair.b, false);
}

// --- queries ------------------------------------------------------------------------

namespace {

RayHit MakeHit(const btCollisionObject* o, const btVector3& point, const btVector3& normal, float distance) {
  Collider* c = OwnerOf(o);
  return {FromBt(point), SafeNormalize(FromBt(normal)), distance, Ref<Collider>(c), Ref<Object>(c->GetObject())};
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RayHit& hit, float maxDistance, LayerMask mask) {
  Physics& p = Get();
  p.SyncAll();
  glm::vec3 dir = SafeNormalize(ray.direction);
  if (dir == glm::vec3(0.0f) || !(maxDistance > 0)) return false;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  // Only the mask chosen by the caller filters here, tested against each object's layer bit.
  // Triggers are hit like any other collider.
  cb.m_collisionFilterGroup = kAllGroups;
  cb.m_collisionFilterMask = static_cast<int>(mask);
  p.impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit = MakeHit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * maxDistance);
  return true;
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  Physics& p = Get();
  p.SyncAll();
  std::vector<RayHit> hits;
  glm::vec3 dir = SafeNormalize(ray.direction);
  if (dir == glm::vec3(0.0f) || !(maxDistance > 0)) return hits;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
  // Collects every hit instead of the nearest, so a mesh can appear more than once when the ray
  // crosses several of its triangles.
  btCollisionWorld::AllHitsRayResultCallback cb(from, to);
  cb.m_collisionFilterGroup = kAllGroups;
  cb.m_collisionFilterMask = static_cast<int>(mask);
  p.impl_->world.rayTest(from, to, cb);
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
    hits.push_back(MakeHit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i],
                           cb.m_hitFractions[i] * maxDistance));
  // Bullet reports hits in the order of its search, so they are sorted nearest first. Hits at
  // equal distance come in no promised order.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return hits;
}

namespace {

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  // A set, because one collider can report several contact points.
  std::set<Collider*> found;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the probe as either side of the contact.
    const btCollisionObject* other =
        a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    found.insert(OwnerOf(other));
    return 0;
  }
};

}  // namespace

std::vector<Ref<Collider>> Physics::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask) {
  Physics& p = Get();
  p.SyncAll();
  btSphereShape shape(std::max(radius, kMinScale));
  // A passing object that never joins the world. It has no owner, so the collector must record the
  // other side of each contact.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCollector cb;
  cb.probe = &probe;
  cb.m_collisionFilterGroup = kAllGroups;
  cb.m_collisionFilterMask = static_cast<int>(mask);
  p.impl_->world.contactTest(&probe, cb);
  std::vector<Ref<Collider>> out;
  for (Collider* c : p.impl_->colliders)  // registration order, not pointer order
    if (cb.found.contains(c)) out.emplace_back(c);
  return out;
}

}  // namespace eng
