// The vertex stage every shader shares unless it brings its own NAME.vert: screen-space layout
// units to clip space, and the vertex's extras handed on to the fragment stage.
attribute vec2 aPosition;
attribute vec2 aUV;
attribute vec4 aColor;
attribute vec2 aLocal;
attribute vec2 aHalfSize;
attribute float aRadius;

uniform vec2 uScreenScale;

varying vec2 vUV;
varying vec4 vColor;
varying vec2 vLocal;
varying vec2 vHalfSize;
varying float vRadius;

void main() {
  vUV = aUV;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vRadius = aRadius;
  gl_Position = vec4(aPosition * uScreenScale, 0.0, 1.0);
}
